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

#include "HeadlessGame.h"

namespace {

class PlayerDataDriverTest : public ::testing::Test {
protected:
    ~PlayerDataDriverTest() override { std::filesystem::remove_all(folder); }

    // Runs the game on this test's save folder; returns the last dump line.
    nlohmann::json Run(const std::string& script, const std::string& extraArgs = "") {
        const std::string scriptPath = folder + "/test.script";
        std::ofstream(scriptPath) << script;
        const std::string command = std::string(VELMORA_BINARY) + " --headless --consent yes --seed 3 --data-dir " + folder +
                                    " --script " + scriptPath + " " + extraArgs + " 2>/dev/null";
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return nullptr;
        std::array<char, 512> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
        // The last dump line (dump fields may hold objects of their own).
        const size_t newline = out.rfind("\n{");
        const size_t lastLine = newline != std::string::npos ? newline + 1 : (out.rfind('{', 0) == 0 ? 0 : newline);
        return lastLine == std::string::npos ? nlohmann::json() : nlohmann::json::parse(out.substr(lastLine));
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
