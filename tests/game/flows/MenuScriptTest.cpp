// The menus through the real binary and a driver script, as a developer or
// a bug report would play them: clicks on named buttons, the back key and
// trips to the background, read back from the dump's menus, buttons and labels.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BinaryRun.h"
#include "HeadlessGame.h"

namespace {

// Drives the game through scripted clicks, keys and waits in a separate process, then judges it by
// exit code, printed text and parsed dumps. Play runs one script in a folder of its own and hands
// back everything a test looks at, so no test touches live game objects. Dumps are addressed by
// position: adding or removing a dump command in a script shifts the index of those after it.
struct ScriptRun {
    int exitCode = -1;
    std::string output;
    std::vector<nlohmann::json> dumps;  // one per dump line, in order
};

// The folder is removed only after the output and the dumps have been copied into the result, so
// what is returned needs no file.
ScriptRun Play(const std::string& script, const std::string& switches = "") {
    const std::string folder = HeadlessGame::FreshFolder();
    const BinaryRun played = BinaryRun::Script(folder, script, switches);
    ScriptRun run{played.exitCode, played.out, played.Dumps()};
    std::filesystem::remove_all(folder);
    return run;
}

bool Has(const nlohmann::json& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

}  // namespace

// One script walks through the whole pause cycle, so each step starts from the state the one
// before left. The closing expect covers the last resume, which has no dump after it.
TEST(MenuScript, PlayPauseAndResumeByButtonBackKeyAndBackground) {
    const ScriptRun run = Play(
        "wait 3\n"
        "dump\n"                      // 0: the main menu
        "click PlayButton\nframes 2\n"
        "dump\n"                      // 1: the run has started
        "wait 0.5\nclick PauseButton\nframes 1\n"
        "dump\n"                      // 2: paused
        "wait 1\n"
        "dump\n"                      // 3: still paused, nothing moved
        "key back\nframes 1\n"
        "dump\n"                      // 4: the back key resumes
        "key back\nframes 1\n"
        "dump\n"                      // 5: and pauses
        "click ResumeButton\nframes 1\n"
        "background\nframes 1\nforeground\nframes 5\n"
        "dump\n"                      // 6: the background paused it
        "click ResumeButton\nframes 1\n"
        "expect state PLAYING\n");
    // A click that finds no button ends the run with exit code 1, so this also vouches for the
    // clicks in the script.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Must hold before the indexing below, which reaches up to d[6].
    ASSERT_EQ(run.dumps.size(), 7u) << run.output;
    const auto& d = run.dumps;

    EXPECT_EQ(d[0]["state"], "MAIN_MENU");
    EXPECT_EQ(d[0]["menus"], nlohmann::json::array({"MainMenu"}));
    for (const char* button : {"PlayButton", "GiftButton", "SettingsButton", "SignInButton", "CurrencyButton"})
        EXPECT_TRUE(Has(d[0]["buttons"], button)) << button;

    EXPECT_EQ(d[1]["state"], "PLAYING");
    // The whole array is compared, so a main menu that lingers beside the HUD fails too; Has would
    // let it pass.
    EXPECT_EQ(d[1]["menus"], nlohmann::json::array({"IngameHud"}));
    EXPECT_EQ(d[1]["buttons"], nlohmann::json::array({"PauseButton"}));
    EXPECT_EQ(d[1]["score"], "0");
    EXPECT_EQ(d[1]["levels"], nlohmann::json::array({"1", "2"}));
    EXPECT_EQ(d[1]["dragHint"], true);

    EXPECT_EQ(d[2]["state"], "PAUSED");
    EXPECT_TRUE(Has(d[2]["menus"], "PauseMenu"));
    EXPECT_TRUE(Has(d[2]["buttons"], "ResumeButton"));
    EXPECT_FALSE(Has(d[2]["buttons"], "PauseButton")) << "covered by the pause menu";
    // Compared with dump 2, not with fixed values, because the half second of play before the
    // pause decides them.
    EXPECT_EQ(d[3]["score"], d[2]["score"]);
    EXPECT_EQ(d[3]["ball"], d[2]["ball"]);

    EXPECT_EQ(d[4]["state"], "PLAYING");
    EXPECT_EQ(d[5]["state"], "PAUSED");
    // The game was resumed between dumps 5 and 6, so this pause can only come from the trip to the
    // background.
    EXPECT_EQ(d[6]["state"], "PAUSED");
    EXPECT_TRUE(Has(d[6]["menus"], "PauseMenu"));
}

TEST(MenuScript, ACrashWithoutCoinsEndsOnTheGameEndMenuAndTheBackKeyLeadsHome) {
    // Nobody steers: the ball meets a wall within a few seconds.
    const ScriptRun run = Play(
        "wait 3\nclick PlayButton\nwait 6\n"
        "dump\n"
        "key back\nframes 2\n"
        "dump\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.dumps.size(), 2u) << run.output;
    EXPECT_EQ(run.dumps[0]["state"], "GAMEEND_MENU");
    EXPECT_EQ(run.dumps[0]["menus"], nlohmann::json::array({"GameEndMenu"}));
    EXPECT_TRUE(Has(run.dumps[0]["buttons"], "GameEndHomeButton"));
    // An empty string, not the "0" that a run starts with.
    EXPECT_EQ(run.dumps[0]["score"], "") << "the HUD's score is emptied";
    EXPECT_EQ(run.dumps[1]["state"], "MAIN_MENU");
    EXPECT_EQ(run.dumps[1]["menus"], nlohmann::json::array({"MainMenu"}));
}

// In the second case the button is there for the first click and gone two frames later, so a name
// that was valid once must fail as well.
TEST(MenuScript, ClickingAButtonThatIsNotThereFailsWithTheReason) {
    const struct {
        const char* script;
        const char* says;
    } cases[] = {
        {"wait 3\nclick ResumeButton\n", "click ResumeButton: no active button named ResumeButton"},
        {"wait 3\nclick PlayButton\nframes 2\nclick PlayButton\n", "click PlayButton: no active button named PlayButton"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun run = Play(c.script);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    }
}
