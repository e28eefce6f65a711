#pragma once
// UTF-8 decoding for labels. Malformed bytes decode to U+FFFD one byte at a
// time, so a broken translation shows a mark instead of swallowing text.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// Decodes the code point at text[pos] and advances pos past it.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Appends the UTF-8 encoding of a code point.
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine::ui
