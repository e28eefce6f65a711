/*
 * Encrypts and authenticates a save's bytes with libsodium, under a key derived from a password.
 * The constructor starts the library and fills key, which Seal and Open then only read. Seal
 * builds header, nonce and ciphertext in one buffer; Open checks the same parts from the front and
 * returns plain bytes only once the tag matches.
 */
#include "platform/save/SaveCipher.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

namespace engine {

namespace {

constexpr uint8_t kMagic[4] = {'V', 'S', 'A', 'V'};
// Fills the context exactly, with no room for a terminator. Changing it or kSaveKeyId yields
// another key, and existing saves would then fail as NotAuthentic.
constexpr char kKeyContext[crypto_kdf_CONTEXTBYTES] = {'V', 'L', 'M', 'R', 'S', 'A', 'V', 'E'};
constexpr uint64_t kSaveKeyId = 1;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

// Ties the cipher's key size to the 32-byte key array in the class.
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == 32);
// The hash output serves directly as the master key, so the sizes must agree.
static_assert(crypto_generichash_BYTES == crypto_kdf_KEYBYTES);

std::array<uint8_t, SaveCipher::kHeaderBytes> Header(uint32_t version) {
    std::array<uint8_t, SaveCipher::kHeaderBytes> h{};
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    // Low byte first whatever the machine: version 1 is stored as 1, 0, 0, 0.
    for (int i = 0; i < 4; ++i) h[4 + i] = static_cast<uint8_t>(version >> (8 * i));
    return h;
}

}  // namespace

SaveCipher::SaveCipher(std::string_view password) {
    // A negative result is the only failure; a repeated start returns 1, so several ciphers can be
    // made.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
    uint8_t master[crypto_kdf_KEYBYTES];
    // Brings a password of any length to the fixed size the key derivation takes.
    crypto_generichash(master, sizeof master, reinterpret_cast<const unsigned char*>(password.data()),
                       password.size(), nullptr, 0);
    crypto_kdf_derive_from_key(key.data(), key.size(), kSaveKeyId, kKeyContext, master);
    // Unlike a plain memset, this wipe is not optimized away.
    sodium_memzero(master, sizeof master);
}

SaveCipher::~SaveCipher() { sodium_memzero(key.data(), key.size()); }

std::vector<uint8_t> SaveCipher::Seal(std::span<const uint8_t> plain) const {
    const auto header = Header(kFormatVersion);
    // 100 plain bytes take 8 + 24 + 100 + 16 = 148.
    std::vector<uint8_t> out(kHeaderBytes + kNonceBytes + plain.size() + kTagBytes);
    std::memcpy(out.data(), header.data(), kHeaderBytes);
    uint8_t* nonce = out.data() + kHeaderBytes;
    // A nonce must not repeat under one key; 24 random bytes make a repeat negligible, so no
    // counter has to be stored.
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &written, plain.data(), plain.size(),
                                               header.data(), kHeaderBytes, nullptr, nonce, key.data());
    out.resize(kHeaderBytes + kNonceBytes + written);
    return out;
}

std::optional<std::vector<uint8_t>> SaveCipher::Open(std::span<const uint8_t> sealed, SaveOpenError& error) const {
    error = SaveOpenError::None;
    if (sealed.size() < kHeaderBytes) {
        error = SaveOpenError::TooShort;
        return std::nullopt;
    }
    if (std::memcmp(sealed.data(), kMagic, sizeof kMagic) != 0) {
        error = SaveOpenError::NotASaveFile;
        return std::nullopt;
    }
    uint32_t version = 0;
    for (int i = 0; i < 4; ++i) version |= static_cast<uint32_t>(sealed[4 + i]) << (8 * i);
    // Tested before the full length, since the minimum below holds for this version's layout only.
    if (version != kFormatVersion) {
        error = SaveOpenError::UnknownVersion;
        return std::nullopt;
    }
    // An empty text seals to exactly 48 bytes, the least accepted. This also keeps the
    // subtractions below from wrapping.
    if (sealed.size() < kHeaderBytes + kNonceBytes + kTagBytes) {
        error = SaveOpenError::TooShort;
        return std::nullopt;
    }
    const uint8_t* nonce = sealed.data() + kHeaderBytes;
    const uint8_t* cipher = nonce + kNonceBytes;
    const size_t cipherBytes = sealed.size() - kHeaderBytes - kNonceBytes;
    std::vector<uint8_t> plain(cipherBytes - kTagBytes);
    unsigned long long plainBytes = 0;
    // Authenticates the header as it stands in the input, together with the ciphertext.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainBytes, nullptr, cipher, cipherBytes,
                                                   sealed.data(), kHeaderBytes, nonce, key.data()) != 0) {
        error = SaveOpenError::NotAuthentic;
        return std::nullopt;
    }
    plain.resize(plainBytes);
    return plain;
}

// Each phrase is a predicate, to be put after the name of the file.
const char* SaveCipher::Describe(SaveOpenError error) {
    switch (error) {
        case SaveOpenError::None: return "is fine";
        case SaveOpenError::TooShort: return "is too short to be a save file";
        case SaveOpenError::NotASaveFile: return "is not a save file";
        case SaveOpenError::UnknownVersion: return "has an unknown format version";
        case SaveOpenError::NotAuthentic: return "failed authentication (damaged, or another password)";
    }
    return "cannot be read";
}

}  // namespace engine
