/*
 * Builds the quoted text byte by byte, so a character of several bytes gives one escape for each
 * byte.
 */
#include "app/Quoted.h"

#include <cstdio>

std::string Quoted(std::string_view text, size_t maxShown) {
    std::string out = "'";
    for (const char c : text.substr(0, maxShown)) {
        // Where char is signed, bytes from 0x80 up would be negative and fail to print as two
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
            continue;
        }
        char hex[5];
        std::snprintf(hex, sizeof hex, "\\x%02x", byte);
        out += hex;
    }
    if (text.size() > maxShown) out += "...";
    return out + "'";
}
