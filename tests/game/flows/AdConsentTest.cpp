// The ad-consent question of a first launch: through the real binary and its
// driver (the popup, its ticks, the privacy link, OK, the back key and the
// next launch) and the outcome's analytics event.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "HeadlessGame.h"
#include "services/AdConsentManager.h"

namespace {

// Each test gets a fresh folder that outlives its launches, so a second Launch in the same test
// finds what the first one stored there, and nothing carries over between tests.
class AdConsentTest : public ::testing::Test {
protected:
    ~AdConsentTest() override { std::filesystem::remove_all(folder); }

    // One launch on this test's save folder that leaves the question to the script.
    std::vector<nlohmann::json> Launch(const std::string& script, int expectedExit = 0) {
        GameProcess game(folder, script, {"--seed", "3"}, false);
        // Wait comes before Rest, so the dump lines are collected once the process has ended.
        // EXPECT rather than ASSERT lets the dumps still reach the caller when the exit code is
        // wrong.
        const GameProcess::Ending end = game.Wait();
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.exitCode, expectedExit) << game.Errors();
        return game.Rest();
    }

    std::string folder = HeadlessGame::FreshFolder();
};

TEST_F(AdConsentTest, FirstLaunchAsksBeforeLoadingAndTheAnswerIsKeptForTheNextLaunch) {
    const std::vector<nlohmann::json> first = Launch(
        "wait 2\nexpect state AD_CONSENT\ndump\n"
        "click AdConsentNoButton\nwait 0.2\ndump\n"
        "click AdConsentPrivacyButton\nwait 0.2\n"
        "wait 2\nexpect state AD_CONSENT\ndump\n"
        "click AdConsentOkButton\nwait 4\nexpect state MAIN_MENU\ndump\n");
    // The dumps are read by index below, so a wrong count must stop the test here. The script has
    // four dump lines: the question as asked, after the no tick, after the privacy link, and in
    // the main menu.
    ASSERT_EQ(first.size(), 4u);
    const nlohmann::json& asked = first[0]["consent"];
    EXPECT_TRUE(asked["shown"]);
    EXPECT_TRUE(asked["yesTick"]) << "yes is the choice offered first";
    EXPECT_FALSE(asked["noTick"]);
    EXPECT_FALSE(asked["settled"]);
    EXPECT_TRUE(first[0]["menus"].is_null()) << "the main scene waits for the answer";
    EXPECT_FALSE(first[1]["consent"]["yesTick"]);
    EXPECT_TRUE(first[1]["consent"]["noTick"]);
    EXPECT_TRUE(first[2]["consent"]["privacyOpened"]);
    EXPECT_TRUE(first[2]["menus"].is_null()) << "the link does not answer the question";
    EXPECT_TRUE(first[3]["consent"]["settled"]);
    EXPECT_FALSE(first[3]["consent"]["shown"]);
    EXPECT_FALSE(first[3]["consent"]["targetedAds"]);

    // The same folder again, but no click this time. The dump after 0.1 seconds would catch the
    // popup on its way in, the one in the main menu shows which choice was loaded.
    const std::vector<nlohmann::json> second = Launch("wait 0.1\ndump\nwait 3\nexpect state MAIN_MENU\ndump\n");
    ASSERT_EQ(second.size(), 2u);
    EXPECT_FALSE(second[0]["consent"]["shown"]);
    EXPECT_NE(second[0]["state"], "AD_CONSENT");
    EXPECT_FALSE(second[1]["consent"]["targetedAds"]) << "the stored choice";
}

// Quitting by the back key must be a normal ending: Launch expects exit code 0 here too. The dump
// stands after the key in the script, so an empty list proves that the game was gone by then.
TEST_F(AdConsentTest, BackKeyOnTheQuestionQuitsAndTheNextLaunchAsksAgain) {
    const std::vector<nlohmann::json> first = Launch("wait 2\nexpect state AD_CONSENT\nkey back\nwait 1\ndump\n");
    EXPECT_TRUE(first.empty()) << "the game quit before the last dump";
    // This script has no dump line, so the list is empty in any case; the check that the question
    // is asked again is the expect line in the script.
    const std::vector<nlohmann::json> second = Launch("wait 2\nexpect state AD_CONSENT\n");
    EXPECT_TRUE(second.empty());
}

// Two flags give four events, and the table holds each combination once. Both the enum value and
// its name are compared, so a renamed or swapped entry shows up.
TEST(AdConsentEvent, TheOutcomeNamesWhetherThePageWasOpenedAndTheChoice) {
    struct Case {
        bool opened, targeted;
        ANALYTICS_EVENT event;
        const char* name;
    };
    const std::vector<Case> cases = {
        {true, true, ANALYTICS_EVENT::Consent_PrivacyPolicy_Opened_Targeted_Ads_On,
         "Consent_PrivacyPolicy_Opened_Targeted_Ads_On"},
        {true, false, ANALYTICS_EVENT::Consent_PrivacyPolicy_Opened_Targeted_Ads_Off,
         "Consent_PrivacyPolicy_Opened_Targeted_Ads_Off"},
        {false, true, ANALYTICS_EVENT::Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On,
         "Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On"},
        {false, false, ANALYTICS_EVENT::Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_Off,
         "Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_Off"},
    };
    // The game is built but not launched: the flags are set by hand and the event is worked out
    // from them alone.
    HeadlessGame game;
    AdConsentManager& consent = AdConsentManager::Instance();
    for (const Case& c : cases) {
        consent.clickedPrivacyPolicy = c.opened;
        consent.allowTargetedAds = c.targeted;
        EXPECT_EQ(consent.GetAnalyticsEvent(), c.event) << c.name;
        EXPECT_EQ(AnalyticsEventName(consent.GetAnalyticsEvent()), c.name);
    }
}

}  // namespace
