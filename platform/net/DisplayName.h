#pragma once
// What a player's display name may be, for the service that stores it and
// the client that shows it: 1 to 24 characters of valid UTF-8 (no overlong
// forms, no surrogates), with no control characters. Markup is allowed in a
// name; every page escapes it.
#include <string_view>

namespace engine {

constexpr int kDisplayNameMaxCharacters = 24;

bool IsValidDisplayName(std::string_view name);

}  // namespace engine
