// The settings popup, the reminders and the quit confirmation through the
// real binary and its scripted driver, read back from the dump lines and
// the last frame.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryRun.h"
#include "HeadlessGame.h"
#include "platform/render/Texture.h"

namespace {

// Plays scripts through the game binary and checks what comes out: the JSON dump lines for state,
// glyphs, language and reminders, and the final picture for the drawn title. Run is the way in for
// every test; it plays a script on the fixture's one folder and hands back the dumps in script
// order. As the folder lasts for the whole test, a second Run starts from the save the first one
// left. The destructor removes the folder.
class SettingsDriverTest : public ::testing::Test {
protected:
    ~SettingsDriverTest() override { std::filesystem::remove_all(folder); }

    // Runs the game on this test's save folder; returns every dump line.
    std::vector<nlohmann::json> Run(const std::string& script, const std::string& extraArgs = {}) {
        // The exit code is checked with EXPECT, since ASSERT cannot be used in a function that
        // returns a value. After a failed run the dumps it did print are still returned.
        const BinaryRun run = BinaryRun::Script(folder, script, extraArgs);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run.Dumps();
    }

    // How many columns of the title's band hold white ink.
    int TitleInkColumns(const std::string& picturePath) {
        // Measures how wide the title is without reading it: a column counts once if at least one
        // of its pixels in the band is white, so a longer word gives a larger number. The result
        // lies between 0 and 360, the number of columns scanned.
        std::string error;
        const engine::TexturePtr picture = engine::Texture::Load(picturePath, error);
        EXPECT_TRUE(picture) << error;
        // EXPECT lets the function go on, so a null picture has to leave here. The 0 also fails
        // the caller's comparisons.
        if (!picture) return 0;
        const std::vector<uint8_t>& rgba = picture->Pixels();
        int columns = 0;
        // The title sits about 175 px from the top of the 540 x 960 frame;
        // the close button starts right of x = 410.
        for (int x = 50; x < 410; ++x) {
            bool ink = false;
            for (int y = 150; y < 200 && !ink; ++y) {
                // Pixels are stored row by row with four bytes each. In a frame 540 wide, x = 50
                // and y = 150 give (150 * 540 + 50) * 4 = 324200.
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * picture->Width() + x) * 4];
                // Red, green and blue must all be above 220; alpha is not looked at.
                ink = p[0] > 220 && p[1] > 220 && p[2] > 220;
            }
            columns += ink;
        }
        return columns;
    }

    std::string folder = HeadlessGame::FreshFolder();
};

TEST_F(SettingsDriverTest, TheDumpShowsThePageTheGlyphsAndTheLanguage) {
    const auto dumps = Run(
        "wait 3\nclick SettingsButton\nwait 0.5\ndump\n"
        "click SettingsMusicButton\nclick SettingsSoundButton\nclick SettingsNotificationsButton\ndump\n"
        "click SettingsLanguageButton\ndump\nclick LanguageButton3\ndump\n"
        "key back\nwait 0.5\ndump\n");
    // The checks below index up to dumps[4], so a shorter list must stop the test here.
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_EQ(dumps[0]["settings"]["page"], "main");
    EXPECT_EQ(dumps[0]["settings"]["music"], "r");
    EXPECT_EQ(dumps[0]["settings"]["sound"], "G");
    EXPECT_EQ(dumps[0]["settings"]["notifications"], "q") << "reminders start switched off";
    EXPECT_EQ(dumps[0]["language"], "English");
    // Each switch was clicked once since the first dump, so all three glyphs change: r to s, G to
    // F, and q to p for the reminders, which go from off to on.
    EXPECT_EQ(dumps[1]["settings"]["music"], "s");
    EXPECT_EQ(dumps[1]["settings"]["sound"], "F");
    EXPECT_EQ(dumps[1]["settings"]["notifications"], "p");
    EXPECT_EQ(dumps[2]["settings"]["page"], "languages");
    EXPECT_EQ(dumps[3]["settings"]["page"], "main");
    // The number in the button's name is the place in the language list, counted from 0.
    EXPECT_EQ(dumps[3]["language"], "Español");
    EXPECT_EQ(dumps[3]["settings"]["title"], "Ajustes");
    EXPECT_EQ(dumps[3]["settings"]["languageButton"], "Español");
    EXPECT_EQ(dumps[4]["state"], "MAIN_MENU");
    EXPECT_EQ(dumps[4]["settings"]["page"], "");
}

TEST_F(SettingsDriverTest, RemindersWaitWhileTheGameIsAwayAndGoWhenItReturns) {
    const auto dumps = Run(
        "wait 3\nclick SettingsButton\nwait 0.5\nclick SettingsNotificationsButton\nclick SettingsCloseButton\n"
        "wait 0.5\nbackground\ndump\nforeground\ndump\n");
    ASSERT_EQ(dumps.size(), 2u);
    const nlohmann::json& away = dumps[0]["reminders"];
    ASSERT_EQ(away.size(), 2u) << away;
    EXPECT_EQ(away[0]["delay"], 15) << "the first gift is ready already";
    EXPECT_EQ(away[1]["delay"], 86400);
    // This dump was taken after the return to the foreground, which must have emptied the list.
    EXPECT_TRUE(dumps[1]["reminders"].empty());
}

TEST_F(SettingsDriverTest, QuittingFromTheDialogSavesWhatWasChanged) {
    // The back key twice on the main menu quits: the rest of the script never runs.
    const auto first = Run(
        "wait 3\nclick SettingsButton\nwait 0.5\nclick SettingsMusicButton\nclick SettingsCloseButton\nwait 0.5\n"
        "key back\ndump\nkey back\nwait 1\ndump\n");
    ASSERT_EQ(first.size(), 1u) << "the game ended at the second back key";
    EXPECT_EQ(first[0]["state"], "EXITGAME_MENU");
    EXPECT_NE(std::find(first[0]["menus"].begin(), first[0]["menus"].end(), "ExitGameMenu"), first[0]["menus"].end());

    // The same folder is used again, so the glyph now comes from what the first run saved.
    const auto second = Run("wait 3\nclick SettingsButton\nwait 0.5\ndump\n");
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]["settings"]["music"], "s") << "the music switch was saved on the way out";
}

TEST_F(SettingsDriverTest, TheSettingsPageIsDrawnInTheChosenLanguage) {
    const std::string english = folder + "/english.png", german = folder + "/german.png";
    // Only the last frame is written, so each script has to end with the settings page on screen.
    Run("wait 3\nclick SettingsButton\nwait 0.6\n", "--screenshot " + english);
    // Choosing a language leads back to the main page, which puts the title into the last frame
    // again, now in German.
    Run("wait 3\nclick SettingsButton\nwait 0.6\nclick SettingsLanguageButton\nclick LanguageButton1\nwait 0.2\n",
        "--screenshot " + german);
    const int settings = TitleInkColumns(english), einstellungen = TitleInkColumns(german);
    EXPECT_GT(settings, 80) << "the English title is on screen";
    // "Einstellungen" is five letters longer than "Settings".
    EXPECT_GT(einstellungen, settings + 40) << settings << " columns in English, " << einstellungen << " in German";
}

}  // namespace
