// A headless run stopped from outside, by Ctrl-C or a service manager's
// SIGTERM: it quits the way a closed window does, saving once, and says so.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "GameProcess.h"
#include "HeadlessGame.h"
#include "app/frame/GameConfig.h"
#include "data/SaveKeys.h"
#include "platform/save/SaveFile.h"

namespace {

// A run that ends on the game-end menu, which counts the played game in
// memory only; the script then waits far longer than any test runs.
const char* kPlayThenWait =
    "wait 3\nclick PlayButton\nwait 6\n"
    "dump\n"
    "wait 100000\n";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(QuitSignal, SigtermAndSigintQuitAsAClosedWindowWouldSavingOnce) {
    const struct {
        int signal;
        const char* name;
    } kSignals[] = {{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}};
    for (const auto& c : kSignals) {
        SCOPED_TRACE(c.name);
        const std::string folder = HeadlessGame::FreshFolder();
        {
            GameProcess game(folder, kPlayThenWait, {"--seed", "3", "--report"});
            ASSERT_TRUE(game.Started());
            const std::optional<nlohmann::json> waiting = game.NextDump();
            ASSERT_TRUE(waiting) << game.Errors();
            ASSERT_EQ((*waiting)["state"], "GAMEEND_MENU");
            const int savesBefore = (*waiting)["saveAllRuns"].get<int>();

            game.Signal(c.signal);
            const GameProcess::Ending ending = game.Wait();
            EXPECT_TRUE(ending.exited) << "killed by signal " << ending.killedBy;
            EXPECT_EQ(ending.exitCode, 0);
            ASSERT_EQ(game.Rest().size(), 1u) << "the report at the end: " << game.Errors();
            EXPECT_EQ(game.Rest()[0]["saveAllRuns"].get<int>(), savesBefore + 1) << "the quit saved exactly once";
            const std::string errors = game.Errors();
            EXPECT_EQ(Count(errors, " received: "), 1u) << errors;
            EXPECT_NE(errors.find(std::string(c.name) + " received: quit as a closed window would, the progress is saved"),
                      std::string::npos)
                << errors;
        }
        engine::SaveFile save(folder + "/velmora.sav", GameConfig::SAVE_ENCRYPTION_SALT);
        EXPECT_EQ(save.Get<int32_t>(SaveKeys::TOTAL_PLAYED_GAMES), 1) << "the played game reached the save";
        std::filesystem::remove_all(folder);
    }
}
