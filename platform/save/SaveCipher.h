#pragma once
// Seals and opens the bytes of a save file with XChaCha20-Poly1305.
//
// File layout: a plain header (4-byte magic "VSAV", u32 little-endian
// format version), a fresh random 24-byte nonce, then the ciphertext with
// its 16-byte tag. The header is authenticated as associated data, so a
// changed version number fails like a changed byte of the text.
//
// The key comes from the password through a keyed hash and one key
// derivation step; the password is long and random, so no slow password
// hash is needed. Only the derived key is kept, and it is wiped on exit.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

enum class SaveOpenError { None, TooShort, NotASaveFile, UnknownVersion, NotAuthentic };

class SaveCipher {
public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kHeaderBytes = 8;

    explicit SaveCipher(std::string_view password);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    std::vector<uint8_t> Seal(std::span<const uint8_t> plain) const;
    // The plain bytes, or empty with the reason in error.
    std::optional<std::vector<uint8_t>> Open(std::span<const uint8_t> sealed, SaveOpenError& error) const;

    static const char* Describe(SaveOpenError error);

private:
    std::array<uint8_t, 32> key{};
};

}  // namespace engine
