#pragma once
// The names the sign-in dialog proposes for a new player: an adjective, an
// animal and a number, in the player's language where the word lists have
// it (English otherwise). Every name fits the service's rules: 1 to 24
// characters of printable UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class DisplayNames {
public:
    // language: a two-letter code ("en", "de", "fr", "es", "pt", "it").
    static std::string Make(std::string_view language, uint64_t draw);
    // Whether the word lists cover this language.
    static bool Covers(std::string_view language);
};

}  // namespace engine
