// The game's Unix clock in a headless run: it follows the simulated frames
// from a start time, so that a script's waits make the gift come due.
#include <gtest/gtest.h>

#include <filesystem>

#include "BinaryRun.h"
#include "GameProcess.h"
#include "HeadlessGame.h"
#include "device/HelperManager.h"
#include "platform/core/Engine.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;

// Opens the gift from the main menu and leaves it (declining the reminder
// offer that the first way out brings); `wait 61` between two of these is
// the minute the second gift waits for.
const char* kTwoGifts =
    "wait 3\n"
    "click GiftButton\nwait 0.5\nclick GiftOpenButton\nwait 4.5\n"
    "dump\n"  // 0: the first gift is open
    "click GiftBackButton\nwait 0.5\nclick NotificationCloseButton\nwait 61\n"
    "dump\n"  // 1: a minute later, back in the main menu
    "click GiftButton\nwait 0.5\nclick GiftOpenButton\nwait 4.5\n"
    "dump\n";  // 2: the second gift is open

struct Played {
    GameProcess::Ending ending;
    std::vector<nlohmann::json> dumps;
    std::string errors;
};

Played Play(const char* script, std::vector<std::string> switches) {
    const std::string folder = HeadlessGame::FreshFolder();
    switches.insert(switches.begin(), {"--seed", "3"});
    Played played;
    {
        GameProcess game(folder, script, switches);
        played.ending = game.Wait();
        played.dumps = game.Rest();
        played.errors = game.Errors();
    }
    std::filesystem::remove_all(folder);
    return played;
}

}  // namespace

TEST(GameClock, WaitingAMinuteInAScriptMakesTheNextGiftReadyAndOpeningItPays) {
    const Played run = Play(kTwoGifts, {"--clock", std::to_string(kStart)});
    ASSERT_EQ(run.ending.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
    const auto& d = run.dumps;
    for (const nlohmann::json& dump : d)
        EXPECT_EQ(dump["time"].get<int64_t>(), kStart + dump["frame"].get<int64_t>() / 60)
            << "the clock is the start plus the whole simulated seconds";

    EXPECT_EQ(d[0]["state"], "OPENING_GIFT");
    const int first = d[0]["giftReward"].get<int>();
    EXPECT_GT(first, 0);
    EXPECT_EQ(d[0]["coins"], first);
    EXPECT_GT(d[0]["giftReadyIn"].get<int>(), 0);

    EXPECT_EQ(d[1]["state"], "MAIN_MENU");
    EXPECT_EQ(d[1]["giftReadyIn"], 0) << "a minute has passed on the game's clock";

    EXPECT_EQ(d[2]["state"], "OPENING_GIFT") << "the open button opened the second gift";
    EXPECT_EQ(d[2]["coins"], first + d[2]["giftReward"].get<int>());
    EXPECT_GT(d[2]["giftReward"].get<int>(), 0);
}

TEST(GameClock, TheSameStartTimeGivesTheSameRun) {
    const Played first = Play(kTwoGifts, {"--clock", std::to_string(kStart)});
    const Played second = Play(kTwoGifts, {"--clock", std::to_string(kStart)});
    ASSERT_EQ(first.dumps.size(), 3u) << first.errors;
    EXPECT_EQ(first.dumps, second.dumps);
    const Played later = Play(kTwoGifts, {"--clock", std::to_string(kStart + 1000)});
    ASSERT_EQ(later.dumps.size(), 3u) << later.errors;
    EXPECT_EQ(later.dumps[0]["time"].get<int64_t>(), first.dumps[0]["time"].get<int64_t>() + 1000);
}

TEST(GameClock, OnlyAHeadlessRunTakesAStartTime) {
    // Without --headless: GameProcess always adds it, so the binary is asked directly.
    const BinaryRun run = BinaryRun::Of("--clock 5");
    EXPECT_EQ(run.exitCode, 2) << run.out;
    EXPECT_NE(run.out.find("--clock needs --headless"), std::string::npos) << run.out;
}

TEST(GameClock, TheSimulatedClockCountsWholeSecondsOfSixtiethSteps) {
    engine::Engine eng;
    HelperManager::FollowSimulatedClock(kStart);
    const struct {
        int frames;  // stepped so far
        int64_t seconds;
    } kAfter[] = {{0, 0}, {59, 0}, {60, 1}, {119, 1}, {120, 2}, {3599, 59}, {3600, 60}, {36000, 600}};
    int stepped = 0;
    for (const auto& c : kAfter) {
        for (; stepped < c.frames; ++stepped) eng.Step(1.0 / 60.0);
        EXPECT_EQ(HelperManager::UnixTimeNow(), kStart + c.seconds) << c.frames << " frames";
    }
    HelperManager::FollowSimulatedClock(std::nullopt);
    EXPECT_NEAR(static_cast<double>(HelperManager::UnixTimeNow()), static_cast<double>(HelperManager::WallClockNow()),
                1.0)
        << "back on the machine's clock";
}
