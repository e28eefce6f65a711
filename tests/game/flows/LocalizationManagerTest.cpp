/*
 * Checks how the active language is chosen, stored and used for lookups, how a Localize component
 * puts a looked-up text on its label, and whether the shipped table is complete. The earlier tests
 * boot the game on a save folder of their own; a second Boot on the same SaveFolderGames plays the
 * next launch, which reads what the one before it stored. Tests that swap the table do so after
 * Boot, straight on the singleton manager. The ShippedTranslations tests boot nothing and parse
 * the table resource themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "AnalyticsLog.h"
#include "ComponentScene.h"
#include "SaveFolderGames.h"
#include "data/LocalizationManager.h"
#include "data/Localize.h"
#include "data/SaveKeys.h"
#include "data/TextResource.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

LocalizationManager& Localization() { return LocalizationManager::Instance(); }

// The count covers the present launch only: the test of the chosen language sees 1 before its
// second Boot and 0 after it.
long Activations() {
    const std::vector<std::string> events = LoggedEvents();
    return std::count(events.begin(), events.end(), "Settings_Language_Activated");
}

TEST(LocalizationManager, AFreshInstallStartsInTheFirstLanguageAndSavesIt) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    EXPECT_TRUE(Localization().initialized);
    EXPECT_EQ(Localization().GetActiveLanguage(), 0);
    EXPECT_EQ(Localization().GetActiveLanguageName(), "English");
    // The key's presence is checked apart from its value, since a 0 by itself says little about
    // whether anything was written.
    EXPECT_TRUE(games.Storage().HasInt(SaveKeys::LANGUAGE));
    EXPECT_EQ(games.Storage().LoadInt(SaveKeys::LANGUAGE), 0);
    EXPECT_EQ(LocalizationManager::Get("SETTINGS"), "Settings");
}

TEST(LocalizationManager, TheChosenLanguageIsSavedAtOnceLoggedAndUsedOnTheNextLaunch) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    EXPECT_EQ(Activations(), 0) << "the first start chooses language 0 before the analytics session starts";
    Localization().SetActiveLanguage(1);
    EXPECT_EQ(Activations(), 1);
    EXPECT_EQ(LocalizationManager::Get("SETTINGS"), "Einstellungen");
    ASSERT_TRUE(games.Boot());  // ended without a save-all, as a killed app
    EXPECT_EQ(Localization().GetActiveLanguage(), 1);
    EXPECT_EQ(Localization().GetActiveLanguageName(), "Deutsch");
    EXPECT_EQ(Activations(), 0) << "a saved language is taken without a new choice";
}

TEST(LocalizationManager, ASavedLanguageTheTableNoLongerHasFallsBackToTheFirst) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    // Written past SetActiveLanguage, which would have turned 42 into 0 before saving, so that the
    // next launch meets an index beyond the table's end.
    games.Storage().SaveInt(SaveKeys::LANGUAGE, 42);
    ASSERT_TRUE(games.Boot());
    EXPECT_TRUE(Localization().initialized);
    EXPECT_EQ(Localization().GetActiveLanguage(), 0);
    EXPECT_EQ(LocalizationManager::Get("SETTINGS"), "Settings");
    EXPECT_EQ(games.Storage().LoadInt(SaveKeys::LANGUAGE), 42) << "the player's choice is kept for a later table";
}

TEST(LocalizationManager, AnUnknownLanguageChosenSelectsTheFirst) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    // One index below the range and one above it. Storage must show the language really selected,
    // not the index asked for.
    for (const int index : {-1, 99}) {
        Localization().SetActiveLanguage(index);
        EXPECT_EQ(Localization().GetActiveLanguage(), 0);
        EXPECT_EQ(games.Storage().LoadInt(SaveKeys::LANGUAGE), 0);
    }
}

TEST(LocalizationManager, AnEmptyTextInTheActiveLanguageIsMissingEvenWhenAnotherHasOne) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    // This small table replaces the one loaded at boot. Cells are split by tabs: the key, a second
    // column left empty here, then one column per language, so Deutsch is language 1. PLAY ends in
    // a tab with nothing after it, which makes its German cell empty, while BACK has one and
    // proves that German is active.
    Localization().LoadTranslations("KEY\t\tEnglish\tDeutsch\n#\nPLAY\t\tPlay\t\nBACK\t\tBack\tZurück\n");
    Localization().SetActiveLanguage(1);
    EXPECT_EQ(LocalizationManager::Get("PLAY"), LocalizationManager::MISSING_TEXT);
    EXPECT_EQ(LocalizationManager::Get("BACK"), "Zurück");
    EXPECT_EQ(LocalizationManager::Get("NOT_A_KEY"), "< MISSING >");
}

TEST(LocalizationManager, WithoutATableEveryTextIsMissingAndNothingBreaks) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    // The first case is no table at all, the second a table without content. Either must leave no
    // languages, and the first must also clear the table that the boot loaded.
    for (const auto& text : {std::optional<std::string_view>{}, std::optional<std::string_view>{""}}) {
        Localization().LoadTranslations(text);
        EXPECT_TRUE(Localization().GetLanguages().empty());
        EXPECT_EQ(Localization().GetActiveLanguageName(), "");
        EXPECT_EQ(LocalizationManager::Get("SETTINGS"), "< MISSING >");
        // With an empty list even index 0 names no language, so choosing it must not reach into
        // the list.
        Localization().SetActiveLanguage(0);
        EXPECT_EQ(Localization().GetActiveLanguage(), 0);
    }
}

TEST(Localize, SetsItsLabelWhenEnabledAndOnRefresh) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    engine::SceneObject& object = engine::SceneObject::Create("Caption");
    object.AddComponent<engine::ui::RectTransform>();
    engine::ui::Text& text = object.AddComponent<engine::ui::Text>();
    text.SetText("before");
    // The object is switched off before Localize is added, so that the component is first enabled
    // with its label and key already set; switching it on then fills in the text.
    object.SetActive(false);
    Localize& localize = object.AddComponent<Localize>();
    localize.label = &text;
    localize.key = "PLAY";
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), "Play");

    Localization().SetActiveLanguage(2);
    EXPECT_EQ(text.GetText(), "Play") << "a language change alone relabels nothing";
    localize.Refresh();
    EXPECT_EQ(text.GetText(), "Jouer");
    // Switching off and on is the other way to a new text: the label takes language 3 without a
    // call to Refresh.
    object.SetActive(false);
    Localization().SetActiveLanguage(3);
    object.SetActive(true);
    EXPECT_EQ(text.GetText(), "Jugar");
}

TEST(Localize, WithoutLabelOrKeyLeavesTheLabelAlone) {
    SaveFolderGames games;
    ASSERT_TRUE(games.Boot());
    engine::SceneObject& object = engine::SceneObject::Create("Caption");
    object.AddComponent<engine::ui::RectTransform>();
    engine::ui::Text& text = object.AddComponent<engine::ui::Text>();
    text.SetText("as it was");
    // Each component lacks one half of what it needs. The one without a key must not write the
    // missing-text marker over the label, and the one without a label has nowhere to write.
    Localize& noKey = object.AddComponent<Localize>();
    noKey.label = &text;
    noKey.Refresh();
    Localize& noLabel = object.AddComponent<Localize>();
    noLabel.key = "PLAY";
    noLabel.Refresh();
    EXPECT_EQ(text.GetText(), "as it was");
}

// The shipped table: six languages, every key the game asks for in code,
// every cell filled, and the numbered places of a format in every language.
class ShippedTranslations : public testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string_view> text = LoadTextResource(LocalizationManager::RESOURCE_NAME);
        // A fatal failure here keeps the test body from running, and it comes before the optional
        // is read. The raw text is kept beside the parsed table because the last test walks its
        // lines.
        ASSERT_TRUE(text.has_value());
        resource = std::string(*text);
        table = TranslationTable::Parse(resource);
    }
    std::string resource;
    TranslationTable table;
};

TEST_F(ShippedTranslations, NameSixLanguagesInTheirOwnWords) {
    // The order matters as much as the names: a saved choice is an index into this list, so moving
    // a language would give returning players another one.
    EXPECT_EQ(table.Languages(),
              (std::vector<std::string>{"English", "Deutsch", "Français", "Español", "Português", "Italiano"}));
}

TEST_F(ShippedTranslations, CoverEveryKeyTheCodeAsksFor) {
    // The list is kept by hand, so a key newly used in code has to be added here to be covered.
    // With the numbered keys below it comes to 16 + 12 + 6 = 34, each looked up in all six
    // languages.
    std::vector<std::string> keys = {
        "AD_NOT_AVAILABLE", "DOWNLOAD", "GET_MORE", "HIGHSCORE", "NEW_HIGHSCORE", "SHARE_SCORE", "OPEN",
        "PURCHASE_OK", "THANK_YOU", "PURCHASE_FAIL", "TRY_AGAIN", "REWARDED_AD_FAILED", "SETTINGS",
        "WORD_FROM_OUR_SPONSORS", "SIGN_IN", "SIGN_OUT",
    };
    for (int i = 1; i <= 6; ++i) {
        keys.push_back("GIFT_NOTIFICATION_" + std::to_string(i));
        keys.push_back("GIFT_NOTIFICATION_" + std::to_string(i) + "_SUBTITLE");
    }
    for (int i = 1; i <= 3; ++i) {
        keys.push_back("COMEBACK_NOTIFICATION_" + std::to_string(i));
        keys.push_back("COMEBACK_NOTIFICATION_" + std::to_string(i) + "_SUBTITLE");
    }
    for (const std::string& key : keys)
        for (int language = 0; language < table.LanguageCount(); ++language)
            EXPECT_FALSE(table.Text(language, key).empty()) << key << " in " << table.Languages()[language];
}

TEST_F(ShippedTranslations, FillEveryCellOnceAndKeepTheFormatPlaces) {
    std::set<std::string> seen;
    const std::regex place(R"(\{[0-9]+\})");
    size_t start = resource.find('\n', resource.find('\n') + 1) + 1;  // after the two header lines
    while (start < resource.size()) {
        const size_t end = resource.find('\n', start);
        const std::string line = resource.substr(start, end - start);
        // A last line without a newline gives npos: substr then takes the rest of the text, and
        // start moves to the end to stop the loop.
        start = end == std::string::npos ? resource.size() : end + 1;
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string key = line.substr(0, tab);
        EXPECT_TRUE(seen.insert(key).second) << key << " appears twice";
        // Seven tabs separate eight cells: the key, the second column and six languages.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 7) << key;
        // Places are compared as sets, so a translation may reorder or repeat them: "{1} of {0}"
        // matches "{0} of {1}", but a dropped {1} or an added {2} fails.
        std::set<std::string> englishPlaces;
        const std::string& english = table.Text(0, key);
        for (std::sregex_iterator i(english.begin(), english.end(), place), e; i != e; ++i) englishPlaces.insert(i->str());
        for (int language = 0; language < table.LanguageCount(); ++language) {
            const std::string& text = table.Text(language, key);
            EXPECT_FALSE(text.empty()) << key << " in " << table.Languages()[language];
            std::set<std::string> places;
            for (std::sregex_iterator i(text.begin(), text.end(), place), e; i != e; ++i) places.insert(i->str());
            EXPECT_EQ(places, englishPlaces) << key << " in " << table.Languages()[language];
        }
    }
    // Without a lower bound, a table with no lines after its header would pass, as the loop would
    // check nothing.
    EXPECT_GT(seen.size(), 60u);
}

}  // namespace
