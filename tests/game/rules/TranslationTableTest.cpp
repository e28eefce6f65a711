/*
 * Pins down how a tab-separated text becomes a table of languages, and how numbered places in a
 * text are filled. The table tests feed literals to TranslationTable::Parse and read the result
 * back through LanguageCount, Languages and Text. Text takes a language index that counts from the
 * third header cell, and a lookup that finds nothing gives an empty string. The format test at the
 * end calls LocalizationManager::Format alone, with no table.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/LocalizationManager.h"
#include "data/TranslationTable.h"

namespace {

// Holds both lines that Parse never reads as texts, so whatever a test appends starts at the first
// real entry. English becomes language 0 and Deutsch language 1.
const std::string header = "KEY\tNOTE\tEnglish\tDeutsch\n#\t\ten\tde\n";

TEST(TranslationTable, TheHeaderNamesTheLanguagesFromItsThirdCellOn) {
    const TranslationTable table = TranslationTable::Parse(header + "PLAY\tbutton\tPlay\tSpielen\n");
    ASSERT_EQ(table.LanguageCount(), 2);
    EXPECT_EQ(table.Languages()[0], "English");
    EXPECT_EQ(table.Languages()[1], "Deutsch");
    EXPECT_EQ(table.Text(0, "PLAY"), "Play");
    EXPECT_EQ(table.Text(1, "PLAY"), "Spielen");
}

TEST(TranslationTable, CellsAreTrimmedAndCarriageReturnsDoNoHarm) {
    // The carriage return ends up in a line's last cell, so untrimmed it would become part of the
    // name Deutsch. The last line ends in a bare line feed, so both kinds of ending occur in one
    // text.
    const TranslationTable table = TranslationTable::Parse(
        "KEY\tNOTE\t English \tDeutsch\r\n#\r\n  PLAY \t\t  Play  \tSpielen\r\nBACK\t\tBack\tZurück\n");
    ASSERT_EQ(table.LanguageCount(), 2);
    EXPECT_EQ(table.Languages()[0], "English");
    EXPECT_EQ(table.Languages()[1], "Deutsch");
    EXPECT_EQ(table.Text(0, "PLAY"), "Play");
    EXPECT_EQ(table.Text(1, "PLAY"), "Spielen");
    EXPECT_EQ(table.Text(1, "BACK"), "Zurück");
}

TEST(TranslationTable, TheSecondLineIsNeverAText) {
    // PLAY stands where the language codes belong and is dropped, although it has the form of an
    // entry.
    const TranslationTable table = TranslationTable::Parse("KEY\tNOTE\tEnglish\nPLAY\t\tPlay\nBACK\t\tBack\n");
    EXPECT_EQ(table.Text(0, "PLAY"), "");
    EXPECT_EQ(table.Text(0, "BACK"), "Back");
}

// The damaged tables a translator's spreadsheet can produce: none may
// crash, each reads as far as it makes sense.
TEST(TranslationTable, DamagedLinesAreReadAsFarAsTheyGo) {
    struct Case {
        const char* what;
        std::string body;
        const char* key;
        const char* english;
        const char* german;
    };
    const Case cases[] = {
        {"fewer cells than the header", "PLAY\t\tPlay\n", "PLAY", "Play", ""},
        {"only a key", "PLAY\n", "PLAY", "", ""},
        {"more cells than the header", "PLAY\t\tPlay\tSpielen\tJouer\n", "PLAY", "Play", "Spielen"},
        {"empty lines and a final line feed", "\n\n\t\t\t\nPLAY\t\tPlay\tSpielen\n\n", "PLAY", "Play", "Spielen"},
        {"a line without a key", "\t\tPlay\tSpielen\nBACK\t\tBack\tZurück", "BACK", "Back", "Zurück"},
        {"a key given twice keeps its first line", "PLAY\t\tPlay\tSpielen\nPLAY\t\tGo\tLos\n", "PLAY", "Play", "Spielen"},
        {"a key that only appears empty", "PLAY\t\t\t\n", "PLAY", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TranslationTable table = TranslationTable::Parse(header + c.body);
        // The header alone sets the count: the fifth cell, Jouer, must not add a third language.
        ASSERT_EQ(table.LanguageCount(), 2);
        EXPECT_EQ(table.Text(0, c.key), c.english);
        EXPECT_EQ(table.Text(1, c.key), c.german);
        // Holds even for the body whose line has texts but no key: that line is dropped, not
        // stored under an empty key.
        EXPECT_EQ(table.Text(0, ""), "");
    }
}

TEST(TranslationTable, HeadersWithoutLanguagesAndEmptyTablesKnowNoLanguage) {
    // The fourth text has only two header cells, so its Play sits in the note column and belongs
    // to no language.
    const char* const texts[] = {"", "\n", "   \r\n", "KEY\tNOTE\n#\nPLAY\tPlay\n", "KEY\n"};
    for (const char* text : texts) {
        const TranslationTable table = TranslationTable::Parse(text);
        EXPECT_EQ(table.LanguageCount(), 0) << text;
        EXPECT_EQ(table.Text(0, "PLAY"), "") << text;
        EXPECT_FALSE(table.HasLanguage(0));
    }
    // A spreadsheet's trailing tab names no extra language.
    EXPECT_EQ(TranslationTable::Parse("KEY\tNOTE\tEnglish\t\t\n").LanguageCount(), 1);
}

TEST(TranslationTable, UnknownLanguagesAndKeysHaveNoText) {
    const TranslationTable table = TranslationTable::Parse(header + "PLAY\t\tPlay\tSpielen\n");
    // With two languages the valid indexes are 0 and 1; one step outside on either side gives an
    // empty text.
    EXPECT_EQ(table.Text(-1, "PLAY"), "");
    EXPECT_EQ(table.Text(2, "PLAY"), "");
    EXPECT_EQ(table.Text(0, "play"), "") << "keys are exact";
}

TEST(LocalizationFormat, FillsTheNumberedPlacesAndLeavesTheRest) {
    // A place is filled only if its braces hold the index of a given argument. With two arguments
    // {2} stays as written, and so do names, empty braces, negative numbers and a brace that is
    // never closed.
    const struct {
        const char* format;
        const char* expected;
    } cases[] = {
        {"I scored {1} points in {0}!", "I scored 120 points in #Velmora!"},
        {"{0}{0}", "#Velmora#Velmora"},
        {"no places", "no places"},
        {"{2} has no argument", "{2} has no argument"},
        {"{x} {} {-1} {0", "{x} {} {-1} {0"},
        {"}{0}{", "}#Velmora{"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocalizationManager::Format(c.format, {"#Velmora", "120"}), c.expected) << c.format;
}

}  // namespace
