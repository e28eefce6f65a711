/*
 * Makes, hashes and parses hex credentials through libsodium. Random bytes and digests both become
 * text in Hex, whose lowercase output is the shape Split insists on, so a generated id and secret
 * survive Join followed by Split. No state is kept between calls.
 */
#include "server/Tokens.h"

#include <sodium.h>

#include <cstdint>
#include <vector>

namespace velmora::server {

namespace {

constexpr size_t kPlayerIdBytes = 12;
constexpr size_t kSecretBytes = 32;

std::string Hex(const uint8_t* bytes, size_t count) {
    // sodium_bin2hex also writes a terminating zero, hence the extra char that pop_back drops: 12
    // bytes need 25 chars and return 24.
    std::string text(count * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), bytes, count);
    text.pop_back();
    return text;
}

std::string RandomHex(size_t count) {
    std::vector<uint8_t> bytes(count);
    randombytes_buf(bytes.data(), count);
    return Hex(bytes.data(), count);
}

bool IsLowerHex(const std::string& text, size_t length) {
    if (text.size() != length) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string Tokens::NewPlayerId() { return RandomHex(kPlayerIdBytes); }
std::string Tokens::NewSecret() { return RandomHex(kSecretBytes); }

std::string Tokens::Hash(const std::string& secret) {
    uint8_t hash[crypto_generichash_BYTES];
    // The hex text itself is hashed, not the bytes it encodes, and without a key.
    crypto_generichash(hash, sizeof hash, reinterpret_cast<const uint8_t*>(secret.data()), secret.size(), nullptr, 0);
    return Hex(hash, sizeof hash);
}

bool Tokens::SameHash(const std::string& a, const std::string& b) {
    // The sizes must match first, because sodium_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Tokens::Join(const std::string& player, const std::string& secret) { return player + "." + secret; }

std::optional<TokenParts> Tokens::Split(const std::string& token) {
    const size_t dot = token.find('.');
    if (dot == std::string::npos) return std::nullopt;
    TokenParts parts{token.substr(0, dot), token.substr(dot + 1)};
    // A second dot would land in the secret and fail the hex test here.
    if (!IsPlayerId(parts.player) || !IsLowerHex(parts.secret, kSecretBytes * 2)) return std::nullopt;
    return parts;
}

bool Tokens::IsPlayerId(const std::string& text) { return IsLowerHex(text, kPlayerIdBytes * 2); }

}  // namespace velmora::server
