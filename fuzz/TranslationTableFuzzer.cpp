// The translation table on any text: it must never crash, and every text it
// gives is one trimmed cell (no tab, no line feed, no white space at its ends).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/TranslationTable.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

void CheckCell(std::string_view cell) {
    if (cell.find('\t') != std::string_view::npos || cell.find('\n') != std::string_view::npos) std::abort();
    if (!cell.empty() && (IsSpace(cell.front()) || IsSpace(cell.back()))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TranslationTable table = TranslationTable::Parse(text);
    for (const std::string& language : table.Languages()) CheckCell(language);
    // Ask for every word of the input as a key, in every language and in
    // languages the table does not have.
    size_t start = 0;
    for (int asked = 0; start < text.size() && asked < 64; ++asked) {
        size_t end = text.find_first_of("\t\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view key = text.substr(start, end - start);
        for (int language = -1; language <= table.LanguageCount(); ++language) CheckCell(table.Text(language, key));
        start = end + 1;
    }
    return 0;
}
