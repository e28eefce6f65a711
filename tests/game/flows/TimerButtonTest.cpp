// The main menu's gift button: locked and counting down after a gift was
// opened, open again when the wait is over or found over on coming back.
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/HelperManager.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/Text.h"
#include "ui/TimerButton.h"
#include "ui/UIManager.h"

namespace {

// Counted in frames, not time: Step and StepUntil take multiples of it, so 20 * kSecond gives the
// launch at most 1200 frames to reach the main menu.
constexpr int kSecond = 60;
constexpr int64_t kNow = 1'800'000'000;

// Runs the whole game headless with the wall clock pinned. Frames advance while the unix time
// stands at kNow, so a countdown that moves here is moved by the button itself, and a jump of the
// clock has to be made by the test.
class GiftButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Pinned before the launch, so that whatever the game reads while starting already sees
        // kNow.
        HelperManager::SetUnixTimeOverride(kNow);
        game.Launch();
        ASSERT_TRUE(game.StepUntil([&] { return game.State() == GAMESTATE::MAIN_MENU; }, 20 * kSecond));
        game.Step(kSecond + 10);
    }
    // The override is set through a static call and would outlast the fixture. TearDown runs after
    // a failed test too, so the next one does not inherit kNow.
    void TearDown() override { HelperManager::SetUnixTimeOverride(0); }

    TimerButton& Timer() { return *UIManager::Instance().mainMenuGiftTimerButton; }
    std::string Shown() { return Timer().timerLabel->GetText(); }
    // Asks the locator by name, as a script pressing the button would. A missing result counts as
    // not usable, and the reason it gives is dropped.
    bool Usable() {
        std::string why;
        return engine::ui::LocateButton("GiftButton", why).has_value();
    }
    void OpenAGiftAndReturn() {
        UIManager& ui = UIManager::Instance();
        // Reminders on already: the way out of the gift menu is the main menu.
        DataManager::Instance().SetNotificationsPermissionRequested(true);
        DataManager::Instance().SetSettingsNotificationsEnabled(true);
        ui.MainMenuGiftClicked();
        ui.GiftMenuOpenGiftClicked();
        ASSERT_TRUE(game.StepUntil([&] { return ui.gitMenuBackButton->ActiveSelf(); }, 4 * kSecond));
        ui.GiftMenuBackClicked();
        // No frame is stepped since the click, so the state has to change within
        // GiftMenuBackClicked itself.
        ASSERT_EQ(game.State(), GAMESTATE::MAIN_MENU);
        game.Step();
    }

    HeadlessGame game;
};

}  // namespace

// Below 3600 seconds both parts are padded to two digits: 545 is 9 * 60 + 5, shown as 09:05. From
// 3600 on the hours stand unpadded and minutes of zero are left out, so 3900 reads 1h 5m but 7200
// just 2h.
TEST(TimerButton, TimeLeftReadsMinutesAndSecondsThenHoursAndMinutes) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{0, "00:00"}, {61, "01:01"}, {545, "09:05"}, {3599, "59:59"},
                 {3600, "1h"}, {3660, "1h 1m"}, {3900, "1h 5m"}, {7200, "2h"}};
    for (const auto& c : cases) EXPECT_EQ(TimerButton::GetTimeLeftAsString(c.seconds), c.text) << c.seconds;
}

TEST_F(GiftButtonTest, AFreshInstallCanOpenAtOnceAndTheButtonPulses) {
    EXPECT_TRUE(Usable());
    EXPECT_EQ(Shown(), LocalizationManager::Get("OPEN"));
    EXPECT_FALSE(Timer().timerActive);
    // The pulse comes and goes, so a single frame could catch the button at its resting size. The
    // largest scale over 300 frames is kept instead.
    float largest = 0.0f;
    for (int frame = 0; frame < 5 * kSecond; ++frame) {
        game.Step();
        largest = std::max(largest, Timer().button->GetTransform().localScale.x);
    }
    EXPECT_GT(largest, 1.1f) << "a ready button grows now and then";
}

TEST_F(GiftButtonTest, AfterAGiftTheButtonCountsDownTheMinuteThenOpens) {
    OpenAGiftAndReturn();
    EXPECT_FALSE(Usable());
    EXPECT_TRUE(Timer().timerActive);
    EXPECT_EQ(Shown(), "01:00");
    game.Step(kSecond + 2);
    EXPECT_EQ(Shown(), "00:59");
    // The button counts on its own, once a second, until the minute is over.
    int frames = kSecond + 2;
    // The count starts at the 62 frames already stepped, so it covers the whole wait. The bound of
    // 3720 frames ends the loop if the button never opens, and the check for at least 3600 below
    // catches one that opens early.
    while (!Usable() && frames < 62 * kSecond) {
        game.Step();
        ++frames;
    }
    EXPECT_TRUE(Usable());
    EXPECT_GE(frames, 60 * kSecond);
    EXPECT_EQ(Shown(), LocalizationManager::Get("OPEN"));
}

TEST_F(GiftButtonTest, ComingBackFromTheBackgroundReadsTheTimeAgain) {
    OpenAGiftAndReturn();
    ASSERT_FALSE(Usable());
    // Ten minutes pass on the clock but no frame is stepped, so the button cannot have counted
    // them down. Only the pause and resume can make it read the new time.
    HelperManager::SetUnixTimeOverride(kNow + 600);
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    game.Step();
    EXPECT_TRUE(Usable()) << "the gift became ready while the game was away";
    EXPECT_EQ(Shown(), LocalizationManager::Get("OPEN"));
    // Once more while ready: the animations restart, they do not pile up.
    game.Step();
    // Taken with the ready animations already running. If a resume started new tweens without
    // ending the old ones, the count after the next step would be higher.
    const size_t tweens = engine::TweenSystem::Get().LiveCount();
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    game.Step();
    EXPECT_EQ(engine::TweenSystem::Get().LiveCount(), tweens);
}
