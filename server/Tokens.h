#pragma once
// Player ids and secret tokens. A token is "<player id>.<secret>", the
// secret 32 random bytes in hex. Only a hash of the secret is stored, and
// hashes are compared in constant time, so neither the database nor the
// timing of an answer gives a token away.
#include <optional>
#include <string>

namespace velmora::server {

struct TokenParts {
    std::string player;
    std::string secret;
};

class Tokens {
public:
    static std::string NewPlayerId();   // 24 hex digits
    static std::string NewSecret();     // 64 hex digits
    static std::string Hash(const std::string& secret);
    static bool SameHash(const std::string& a, const std::string& b);
    static std::string Join(const std::string& player, const std::string& secret);
    // Empty when the text is not shaped like a token.
    static std::optional<TokenParts> Split(const std::string& token);
    static bool IsPlayerId(const std::string& text);
};

}  // namespace velmora::server
