// The reminder offer that may follow the gift menu: when it opens, what its
// answers do, and how often it comes back.
#include <gtest/gtest.h>

#include <vector>

#include "MenuFlow.h"
#include "device/HelperManager.h"
#include "platform/notify/NotificationService.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "ui/Popup.h"

namespace {

constexpr int64_t kStart = 1'800'000'000;

class NotificationMenuTest : public MenuFlow {
protected:
    void BeforeLaunch() override { engine::NotificationService::Use(nullptr); }

    // Opens the next gift (a day later, so it is ready), leaves the gift menu
    // and tells whether the offer came instead of the main menu.
    bool OpenAGiftAndLeave() {
        now += 100'000;
        HelperManager::SetUnixTimeOverride(now);
        Ui().MainMenuGiftClicked();
        EXPECT_TRUE(Click("GiftOpenButton"));
        EXPECT_TRUE(game.StepUntil([&] { return CanClick("GiftBackButton"); }, 6 * kSecond));
        EXPECT_TRUE(Click("GiftBackButton"));
        if (State() == GAMESTATE::MAIN_MENU) return false;
        EXPECT_EQ(State(), GAMESTATE::NOTIFICATION_MENU);
        EXPECT_TRUE(Ui().giftMenu->Object().ActiveSelf()) << "the gift menu stays underneath";
        game.Step(kSecond / 2);  // the offer has come in
        return true;
    }

    void ExpectBackOnTheMainMenu() {
        EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
        EXPECT_FALSE(Ui().giftMenu->Object().ActiveSelf());
        EXPECT_TRUE(Ui().mainMenu->Object().ActiveSelf());
        EXPECT_TRUE(game.StepUntil([&] { return !Ui().notificationMenu->Object().ActiveSelf(); }, kSecond));
    }

    int64_t now = kStart;
};

TEST_F(NotificationMenuTest, ThreeNoesStopTheOfferWhichReturnsEveryThirdGiftUntilThen) {
    std::vector<bool> offered;
    for (int gift = 1; gift <= 11; ++gift) {
        offered.push_back(OpenAGiftAndLeave());
        if (offered.back()) {
            ASSERT_TRUE(Click("NotificationCloseButton"));
            ExpectBackOnTheMainMenu();
        }
    }
    const std::vector<bool> expected{true, false, false, true, false, false, true, false, false, false, false};
    EXPECT_EQ(offered, expected);
    EXPECT_EQ(Data().GetNotificationsTimesDeclined(), 3);
    EXPECT_TRUE(Data().GetNotificationsPermissionRequested());
    EXPECT_FALSE(Data().GetSettingsNotificationsEnabled());
}

TEST_F(NotificationMenuTest, TheBackKeyDeclinesLikeTheCloseButtonAndOnlyOnce) {
    ASSERT_TRUE(OpenAGiftAndLeave());
    Back();
    ExpectBackOnTheMainMenu();
    EXPECT_EQ(Data().GetNotificationsTimesDeclined(), 1);
    EXPECT_FALSE(Data().GetSettingsNotificationsEnabled());

    // Two fast taps on close, the second on the leaving popup, count once.
    Data().SetGiftsBeforeNotificationPermission(0);
    ASSERT_TRUE(OpenAGiftAndLeave());
    std::string why;
    const auto close = engine::ui::LocateButton("NotificationCloseButton", why);
    ASSERT_TRUE(close) << why;
    Tap(*close);
    Tap(*close);
    ExpectBackOnTheMainMenu();
    EXPECT_EQ(Data().GetNotificationsTimesDeclined(), 2);
}

TEST_F(NotificationMenuTest, YesSwitchesRemindersOnAndTheOfferWaitsThreeGiftsOnceTheyAreOffAgain) {
    ASSERT_TRUE(OpenAGiftAndLeave());
    ASSERT_TRUE(Click("NotificationYesButton"));
    ExpectBackOnTheMainMenu();
    EXPECT_TRUE(Data().GetSettingsNotificationsEnabled());
    EXPECT_TRUE(Data().GetNotificationsPermissionRequested());
    EXPECT_EQ(Data().GetNotificationsTimesDeclined(), 0);

    std::vector<bool> offered;
    offered.push_back(OpenAGiftAndLeave());  // reminders on: no question
    // Switched off again in the settings.
    ASSERT_TRUE(Click("SettingsButton"));
    game.Step(kSecond / 2);
    ASSERT_TRUE(Click("SettingsNotificationsButton"));
    ASSERT_TRUE(Click("SettingsCloseButton"));
    game.Step(kSecond);
    offered.push_back(OpenAGiftAndLeave());
    offered.push_back(OpenAGiftAndLeave());
    EXPECT_EQ(offered, (std::vector<bool>{false, false, true})) << "three gifts after the question it comes again";
}

}  // namespace
