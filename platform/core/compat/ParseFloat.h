#pragma once
// Reads a float from the start of a piece of text, whatever the C locale
// says a decimal point is: std::from_chars where the standard library has
// it for floats (its feature macro says so), a stream on the classic locale
// where it has not (libc++ 13).
#include <charconv>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// True if the text starts with a number; value is set then.
inline bool ParseFloat(std::string_view text, float& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
#else
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float read = 0.0f;
    if (!(in >> read)) return false;
    value = read;
    return true;
#endif
}

}  // namespace engine
