// Player data through the real binary: launch options, the "coins" field of
// the dump, and the save-all that quitting runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "BinaryRun.h"
#include "HeadlessGame.h"

namespace {

class PlayerDataDriverTest : public ::testing::Test {
protected:
    ~PlayerDataDriverTest() override { std::filesystem::remove_all(folder); }

    // Runs the game on this test's save folder; returns the last dump line.
    nlohmann::json Run(const std::string& script, const std::string& extraArgs = "") {
        const BinaryRun run = BinaryRun::Script(folder, script, extraArgs, true);
        EXPECT_EQ(run.exitCode, 0) << run.out;
        const std::vector<nlohmann::json> dumps = run.Dumps();
        return dumps.empty() ? nlohmann::json() : dumps.back();
    }

    std::string folder = HeadlessGame::FreshFolder();
};

}  // namespace

TEST_F(PlayerDataDriverTest, TheDumpShowsTheWalletSetByTheLaunchOption) {
    EXPECT_EQ(Run("wait 1\ndump\n")["coins"], 0);
    EXPECT_EQ(Run("wait 1\ndump\n", "--coins 123")["coins"], 123);
}

TEST_F(PlayerDataDriverTest, TheWalletSurvivesQuittingAndLaunchingAgain) {
    Run("wait 1\n", "--coins 45");
    EXPECT_EQ(Run("wait 1\ndump\n")["coins"], 45) << "the end of the script quits, and quitting saves";
}
