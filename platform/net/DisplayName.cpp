/*
 * Walks a name once, code point by code point, and refuses it at the first malformed sequence,
 * control character or character over the limit. The decoder moves the caller's index past each
 * sequence, which is what ends the loop.
 */
#include "platform/net/DisplayName.h"

#include <cstdint>

namespace engine {

namespace {

// Reads one code point at text[i]; false for a malformed sequence.
bool NextCodePoint(std::string_view text, size_t& i, uint32_t& codePoint) {
    const auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    uint32_t minimum = 0;
    if (lead < 0x80) {
        codePoint = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        codePoint = lead & 0x1F, extra = 1, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        codePoint = lead & 0x0F, extra = 2, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        codePoint = lead & 0x07, extra = 3, minimum = 0x10000;
    } else {
        // A stray continuation byte (0x80 to 0xBF) or a lead of 0xF8 and above.
        return false;
    }
    if (i + extra >= text.size() && extra > 0) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<uint8_t>(text[i + k]);
        if ((next & 0xC0) != 0x80) return false;
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    i += extra + 1;
    // The bytes C1 81 decode to 0x41, under the two-byte minimum of 0x80: an "A" in disguise.
    if (codePoint < minimum) return false;                          // overlong
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return false;  // surrogate
    return codePoint <= 0x10FFFF;
}

bool IsControl(uint32_t codePoint) {
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) || codePoint == 0x2028 ||
           codePoint == 0x2029;
}

}  // namespace

bool IsValidDisplayName(std::string_view name) {
    int characters = 0;
    size_t i = 0;
    while (i < name.size()) {
        uint32_t codePoint = 0;
        if (!NextCodePoint(name, i, codePoint) || IsControl(codePoint)) return false;
        // Code points are counted, so a letter followed by a combining accent takes two.
        if (++characters > kDisplayNameMaxCharacters) return false;
    }
    return characters >= 1;
}

}  // namespace engine
