// The analytics session as the driver's dump shows it, through the real
// binary without a service: nothing before the consent answer, then every
// event waiting in the save folder's queue, carried into the next launch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "BinaryRun.h"
#include "HeadlessGame.h"

namespace {

TEST(AnalyticsDriverTest, OfflineEveryEventWaitsAndTheNextLaunchStillHoldsThem) {
    const std::string folder = HeadlessGame::FreshFolder();
    const std::string script = folder + "/first.script";
    std::ofstream(script) << "wait 2\nexpect state AD_CONSENT\ndump\nclick AdConsentOkButton\nwait 4\n"
                             "expect state MAIN_MENU\ndump\n";
    const BinaryRun first = BinaryRun::Of("--headless --seed 3 --data-dir " + folder + " --script " + script);
    ASSERT_EQ(first.exitCode, 0) << first.out;
    const std::vector<nlohmann::json> asked = first.Dumps();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0]["analytics"], (nlohmann::json{{"started", false}, {"waiting", 0}, {"sending", false}}));
    EXPECT_EQ(asked[1]["analytics"]["started"], true);
    EXPECT_EQ(asked[1]["analytics"]["waiting"], 3) << "the consent answer, Initializing and Main_Menu";
    EXPECT_EQ(asked[1]["analytics"]["sending"], false) << "no service to send to";

    const BinaryRun second = BinaryRun::Script(folder, "wait 3\ndump\n");
    ASSERT_EQ(second.exitCode, 0) << second.out;
    ASSERT_EQ(second.Dumps().size(), 1u);
    EXPECT_EQ(second.Dumps()[0]["analytics"]["waiting"], 5) << "this launch's Initializing and Main_Menu added";
    std::filesystem::remove_all(folder);
}

}  // namespace
