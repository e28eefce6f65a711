// The continue offer, the game-end menu and the gift menu through the real
// binary and its scripted driver, read back from the dump lines.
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

namespace {

// Each test gets a fixture of its own and so a fresh save folder. The game runs as a separate
// process, so a test knows only what the dump lines say and cannot look at the managers directly.
class AfterCrashDriverTest : public ::testing::Test {
protected:
    ~AfterCrashDriverTest() override { std::filesystem::remove_all(folder); }

    // Runs the game on this test's save folder; returns every dump line.
    std::vector<nlohmann::json> Run(const std::string& script, const std::string& extraArgs) {
        // The folder stays the same for the whole test, so a second Run in one test would go on
        // from the first one's save.
        const BinaryRun run = BinaryRun::Script(folder, script, extraArgs);
        // Not fatal, so the dumps still come back after a bad exit. Each caller therefore asserts
        // their number before it indexes them.
        EXPECT_EQ(run.exitCode, 0) << run.out;
        return run.Dumps();
    }

    std::string folder = HeadlessGame::FreshFolder();
};

TEST_F(AfterCrashDriverTest, ThirtyCoinsPayForOneContinueAndTheSecondCrashEndsTheRun) {
    // The unsteered ball meets a wall within a few seconds; the offer then
    // stands for ten, so eight seconds after play it is open.
    const auto dumps = Run(
        "wait 2\nclick PlayButton\nwait 8\ndump\n"
        "click ContinuePayButton\nwait 0.5\ndump\n"
        "wait 30\ndump\n"
        "key back\nwait 1\ndump\n",
        "--coins 30");
    ASSERT_EQ(dumps.size(), 4u);
    const nlohmann::json& offer = dumps[0];
    EXPECT_EQ(offer["state"], "CONTINUE_MENU");
    // Fatal, because the payment below is checked to the coin: 30 in the wallet less the price of
    // 30 leaves 0. One coin picked up on the way would spoil that sum.
    ASSERT_EQ(offer["coins"], 30) << "the unsteered ball takes no coin on this seed's track";
    EXPECT_EQ(offer["continue"]["interactable"], nlohmann::json::array({"ContinuePayButton"}));
    // The moment of the crash is not fixed to the second, so any value inside the ten-second
    // countdown will do.
    EXPECT_GE(offer["continue"]["countdown"].get<int>(), 1);
    EXPECT_LE(offer["continue"]["countdown"].get<int>(), 9);
    EXPECT_NE(offer["continue"]["videoHelp"].get<std::string>(), "");

    EXPECT_EQ(dumps[1]["state"], "PLAYING_CONTINUE");
    EXPECT_EQ(dumps[1]["coins"], 0);
    EXPECT_EQ(dumps[1]["coinsShown"], 0) << "the counter shows the payment";

    EXPECT_EQ(dumps[2]["state"], "GAMEEND_MENU") << "no second offer";
    EXPECT_EQ(dumps[2]["coins"], 0);
    // The save folder was new, so this run's score must also be the best one. The menu gives it as
    // text, hence the parsing.
    EXPECT_EQ(dumps[2]["bestScore"], std::stoll(dumps[2]["gameEnd"]["score"].get<std::string>()));

    EXPECT_EQ(dumps[3]["state"], "MAIN_MENU");
}

TEST_F(AfterCrashDriverTest, TwentyNineCoinsEndTheRunAtTheFirstCrash) {
    // Same timing as the test above, where the offer is open at this point. With one coin less
    // than the price the game-end menu is there instead.
    const auto dumps = Run("wait 2\nclick PlayButton\nwait 8\ndump\n", "--coins 29");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"], "GAMEEND_MENU");
    EXPECT_EQ(dumps[0]["coins"], 29);
}

TEST_F(AfterCrashDriverTest, TheFirstGiftPaysAndTheNextIsReadyInAMinute) {
    const auto dumps = Run(
        "wait 2\ndump\nclick GiftButton\nclick GiftOpenButton\nwait 5\ndump\n"
        "click GiftBackButton\nwait 1\ndump\n",
        "--coins 5");
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_LE(dumps[0]["giftReadyIn"].get<int64_t>(), 0) << "a fresh install can open its first gift";
    const nlohmann::json& opened = dumps[1];
    EXPECT_EQ(opened["state"], "OPENING_GIFT");
    const int reward = opened["giftReward"];
    EXPECT_TRUE(reward == 25 || reward == 30 || reward == 35 || reward == 40) << reward;
    // The reward comes on top of the 5 starting coins, so a reward of 25 makes 30.
    EXPECT_EQ(opened["coins"], 5 + reward);
    EXPECT_EQ(opened["coinsShown"], 5 + reward) << "the counter has counted up to the wallet";
    // The dump comes about five seconds after the opening, so of the 60 seconds at least 55 are
    // left.
    EXPECT_GE(opened["giftReadyIn"].get<int64_t>(), 55);
    EXPECT_LE(opened["giftReadyIn"].get<int64_t>(), 60);
    EXPECT_EQ(dumps[2]["state"], "NOTIFICATION_MENU") << "the first way out of the gift menu offers reminders";
}

}  // namespace
