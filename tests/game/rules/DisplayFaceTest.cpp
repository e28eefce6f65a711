// The display face is drawn for the name and the big numbers in every
// language: each character of the translation table must be its own, so a
// translated text in it never mixes in the body face's letters.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "data/LocalizationManager.h"
#include "data/TextResource.h"
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Utf8.h"

namespace {

std::set<char32_t> CharactersOfTheTranslations() {
    const auto table = LoadTextResource(LocalizationManager::RESOURCE_NAME);
    EXPECT_TRUE(table.has_value());
    std::set<char32_t> characters;
    if (!table) return characters;
    for (size_t pos = 0; pos < table->size();) {
        const char32_t c = engine::ui::DecodeUtf8(*table, pos);
        if (c != U'\t' && c != U'\n' && c != U'\r') characters.insert(c);
    }
    return characters;
}

std::string Hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << static_cast<int>(c);
    return out.str();
}

TEST(DisplayFace, HoldsEveryCharacterOfTheSixLanguagesItself) {
    using engine::ui::FontFace;
    engine::ui::Font* display = engine::ui::FontLibrary::Get(FontFace::Display);
    ASSERT_NE(display, nullptr) << engine::ui::FontLibrary::LastError();
    ASSERT_NE(display, engine::ui::FontLibrary::Get(FontFace::Bold)) << "the display face is not installed";
    const std::set<char32_t> characters = CharactersOfTheTranslations();
    ASSERT_GT(characters.size(), 60u);
    ASSERT_TRUE(characters.count(U'ß') && characters.count(U'ñ') && characters.count(U'ç')) << "not the real table";
    for (const char32_t c : characters) EXPECT_TRUE(display->HasOwnCharacter(c)) << Hex(c);
}

}  // namespace
