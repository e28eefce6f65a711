#pragma once
// What a player's display name may be: 1 to 24 characters of valid UTF-8
// (no overlong forms, no surrogates), with no control characters. Markup is
// allowed in a name; every page escapes it.
#include <string_view>

namespace velmora::server {

constexpr int kNameMaxCharacters = 24;

bool IsValidName(std::string_view name);

}  // namespace velmora::server
