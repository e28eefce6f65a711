// The names the sign-in dialog proposes: always within the service's name
// rules, in the language asked for, and varied from one draw to the next.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/games/DisplayNames.h"

namespace {

using engine::DisplayNames;

size_t CodePoints(const std::string& text) {
    size_t n = 0;
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

std::vector<std::string> Words(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

TEST(DisplayNamesTest, EveryLanguagesNamesAreTwoWordsAndANumberWithinTheServicesLength) {
    for (const char* language : {"en", "de", "fr", "es", "pt", "it"}) {
        std::set<std::string> names;
        for (uint64_t draw = 0; draw < 200; ++draw) {
            const std::string name = DisplayNames::Make(language, draw);
            const std::vector<std::string> words = Words(name);
            ASSERT_EQ(words.size(), 3u) << language << ": " << name;
            const int number = std::stoi(words[2]);
            EXPECT_TRUE(number >= 10 && number <= 99) << name;
            EXPECT_LE(CodePoints(name), 24u) << name;
            for (const unsigned char c : name) EXPECT_GE(c, 0x20) << "no control characters: " << name;
            names.insert(name);
        }
        EXPECT_GT(names.size(), 150u) << language << ": draws give many different names";
    }
}

TEST(DisplayNamesTest, TheLanguageDecidesTheWordsAndAnUncoveredOneGetsEnglish) {
    const struct {
        const char* language;
        bool covered;
    } cases[] = {{"en", true}, {"de", true}, {"it", true}, {"ja", false}, {"", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayNames::Covers(c.language), c.covered) << c.language;
        if (!c.covered) {
            EXPECT_EQ(DisplayNames::Make(c.language, 5), DisplayNames::Make("en", 5)) << c.language;
        }
    }
    EXPECT_NE(DisplayNames::Make("de", 5), DisplayNames::Make("en", 5));
    EXPECT_NE(DisplayNames::Make("fr", 5), DisplayNames::Make("it", 5));
}

}  // namespace
