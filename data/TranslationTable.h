#pragma once
// The translation table read from the tab-separated resource
// "text-translations": a header naming the languages from its third cell
// on, one unused line, then one line per text with its key first and its
// text in language k in cell k + 3. Every cell is trimmed.
//
// Damaged tables are read as far as they make sense: empty lines and lines
// without a key are skipped, a line with fewer cells than the header has
// empty texts for the languages it lacks, a key given twice keeps its first
// line, and empty header cells after the last language name no language.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TranslationTable {
public:
    static TranslationTable Parse(std::string_view text);

    const std::vector<std::string>& Languages() const { return languages; }
    int LanguageCount() const { return static_cast<int>(languages.size()); }
    bool HasLanguage(int language) const { return language >= 0 && language < LanguageCount(); }

    // The text of a key in a language; empty when either is unknown.
    const std::string& Text(int language, std::string_view key) const;

private:
    std::vector<std::string> languages;
    std::vector<std::unordered_map<std::string, std::string>> translations;
};
