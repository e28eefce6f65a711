// The app in the background, through the real binary and a driver script:
// like a phone's suspended app, the game stands still while it is away (no
// game time, no clock, no countdown, no music) and goes on when it returns.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "HeadlessGame.h"

namespace {

// A gift opened (the next one then counts down), then a crash with the coins
// for a continue, whose offer counts down when the app goes away.
const char* kAwayDuringTheContinueOffer =
    "wait 3\n"
    "click GiftButton\nwait 0.5\nclick GiftOpenButton\nwait 4.5\nclick GiftBackButton\nwait 0.5\n"
    "click NotificationCloseButton\nwait 2\n"  // no reminders, thanks
    "click PlayButton\nwait 6\n"
    "dump\n"  // 0: the continue offer is counting down
    "background\n"
    "wait 30\n"
    "dump\n"  // 1: half a minute away
    "frames 600\n"
    "dump\n"  // 2: ten seconds' worth of frames more
    "foreground\n"
    "wait 2\n"
    "dump\n";  // 3: back for two seconds

}  // namespace

TEST(Background, WhileAwayNothingRunsOnAndEverythingGoesOnWhenTheAppReturns) {
    const std::string folder = HeadlessGame::FreshFolder();
    std::vector<nlohmann::json> d;
    std::string errors;
    {
        GameProcess game(folder, kAwayDuringTheContinueOffer, {"--seed", "1", "--clock", "1800000000"});
        const GameProcess::Ending ending = game.Wait();
        errors = game.Errors();
        EXPECT_EQ(ending.exitCode, 0) << errors;
        d = game.Rest();
    }
    std::filesystem::remove_all(folder);
    ASSERT_EQ(d.size(), 4u) << errors;

    ASSERT_EQ(d[0]["state"], "CONTINUE_MENU") << errors;
    const int countdown = d[0]["continue"]["countdown"].get<int>();
    ASSERT_GE(countdown, 3);
    ASSERT_GT(d[0]["giftReadyIn"].get<int>(), 2) << "the next gift is counting down";
    EXPECT_FALSE(d[0]["audio"]["paused"].get<bool>());
    ASSERT_TRUE(d[0]["audio"]["music"].is_number()) << "the music plays";

    for (int away : {1, 2}) {
        SCOPED_TRACE(away);
        EXPECT_EQ(d[away]["state"], "CONTINUE_MENU") << "the offer did not run out";
        EXPECT_EQ(d[away]["continue"]["countdown"], countdown);
        EXPECT_EQ(d[away]["giftReadyIn"], d[0]["giftReadyIn"]);
        EXPECT_EQ(d[away]["time"], d[0]["time"]) << "the game's clock stood still";
        EXPECT_EQ(d[away]["frame"], d[0]["frame"]) << "no frame of the game ran";
        EXPECT_TRUE(d[away]["audio"]["paused"].get<bool>()) << "the mixer is paused";
        EXPECT_EQ(d[away]["audio"]["music"], d[0]["audio"]["music"]);
    }
    EXPECT_EQ(d[1]["saveAllRuns"].get<int>(), d[0]["saveAllRuns"].get<int>() + 1) << "going away saved first";

    EXPECT_EQ(d[3]["state"], "CONTINUE_MENU");
    EXPECT_EQ(d[3]["continue"]["countdown"], countdown - 2) << "two seconds more of the offer";
    EXPECT_EQ(d[3]["giftReadyIn"], d[0]["giftReadyIn"].get<int>() - 2);
    EXPECT_EQ(d[3]["time"], d[0]["time"].get<int64_t>() + 2);
    EXPECT_EQ(d[3]["frame"], d[0]["frame"].get<int>() + 120);
    EXPECT_FALSE(d[3]["audio"]["paused"].get<bool>());
    EXPECT_NEAR(d[3]["audio"]["music"].get<double>(), d[0]["audio"]["music"].get<double>() + 2.0, 0.05)
        << "the music goes on from where it was";
}
