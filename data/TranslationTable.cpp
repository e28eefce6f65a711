/*
 * Turns tab-separated text into one key-to-text map per language and answers lookups from them.
 * Parse cuts the text into lines and cells as views, and copies only the trimmed names, keys and
 * texts into the table, so the source text need not outlive it.
 */
#include "data/TranslationTable.h"

namespace {

// Cells are trimmed of white space, a carriage return before the line feed included.
std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const size_t at = s.find(separator);
        // Without a separator the rest is taken whole, so there is at least one part, even for
        // empty input; Parse relies on this for lines[0] and cells[0].
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// Cells before the first language: the key and a note for translators.
constexpr size_t firstLanguageCell = 2;

}  // namespace

TranslationTable TranslationTable::Parse(std::string_view text) {
    TranslationTable table;
    const std::vector<std::string_view> lines = Split(text, '\n');
    if (Trim(text).empty()) return table;

    std::vector<std::string_view> header = Split(lines[0], '\t');
    while (header.size() > firstLanguageCell && Trim(header.back()).empty()) header.pop_back();
    // An empty name between two others still counts as a language, which keeps later columns
    // aligned with their index.
    for (size_t i = firstLanguageCell; i < header.size(); ++i) table.languages.emplace_back(Trim(header[i]));
    table.translations.resize(table.languages.size());

    for (size_t line = 2; line < lines.size(); ++line) {
        const std::vector<std::string_view> cells = Split(lines[line], '\t');
        const std::string_view key = Trim(cells[0]);
        if (key.empty()) continue;
        for (size_t k = 0; k < table.languages.size(); ++k) {
            // Language 1 is read from index 3, the fourth cell.
            const size_t cell = k + firstLanguageCell;
            const std::string_view value = cell < cells.size() ? Trim(cells[cell]) : std::string_view{};
            table.translations[k].try_emplace(std::string(key), value);
        }
    }
    return table;
}

const std::string& TranslationTable::Text(int language, std::string_view key) const {
    // Static, because a reference to it is returned.
    static const std::string none;
    if (!HasLanguage(language)) return none;
    const auto& texts = translations[static_cast<size_t>(language)];
    const auto found = texts.find(std::string(key));
    return found == texts.end() ? none : found->second;
}
