#pragma once
// Fills the numbered places of a translated format, "{0}", "{1}", ..., with
// the given texts. A place without a text, and any other brace, stays as it
// stands, so a translation with a stray brace still reads sensibly.
#include <initializer_list>
#include <string>
#include <string_view>

inline std::string FillPlaceholders(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format[i] == '{' ? format.find('}', i + 1) : std::string_view::npos;
        if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            const std::string_view digits = format.substr(i + 1, close - i - 1);
            bool number = true;
            size_t index = 0;
            for (char c : digits) {
                number = number && c >= '0' && c <= '9';
                index = index * 10 + static_cast<size_t>(c - '0');
            }
            if (number && index < values.size()) {
                out += *(values.begin() + index);
                i = close;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}
