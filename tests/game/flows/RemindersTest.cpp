// The gift and come-back reminders: scheduled when the game leaves, in the
// language of that moment, cancelled when it comes back. The device's
// service is the in-memory one, whose list the tests read.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "data/LocalizationManager.h"
#include "device/HelperManager.h"
#include "device/NotificationManager.h"
#include "platform/core/Application.h"
#include "platform/notify/NotificationService.h"
#include "platform/ui/Text.h"

namespace {

// A fixed clock in Unix seconds. The reminder delays depend on the current time, and with the real
// clock they could not be compared exactly.
constexpr int64_t kStart = 1'800'000'000;
using Pending = engine::NotificationService::Pending;

class RemindersTest : public MenuFlow {
protected:
    // Runs before the game starts, so the start itself already sees the chosen notification
    // service and the fixed time.
    void BeforeLaunch() override {
        engine::NotificationService::Use(nullptr);
        HelperManager::SetUnixTimeOverride(kStart);
    }
    void SetUp() override {
        MenuFlow::SetUp();
        RemindersAlreadyOn();
    }

    // This is the service's own list and not a copy. Leaving and returning change it, so pointers
    // from Gift and ComeBack must not be kept across either.
    const std::vector<Pending>& Waiting() { return engine::NotificationService::Current().PendingNotifications(); }
    static void Leave() { engine::Application::NotifyPause(true); }
    static void Return() { engine::Application::NotifyPause(false); }

    // The gift reminder and the come-back reminder, told apart by their delay.
    const Pending* Gift() {
        // Whatever does not have the come-back delay counts as the gift, including a left-over
        // reminder, so this is meaningful only when the game's own two are waiting.
        for (const Pending& p : Waiting())
            if (p.request.delaySeconds != GameConfig::COME_BACK_NOTIFICATION_TIME) return &p;
        return nullptr;
    }
    const Pending* ComeBack() {
        for (const Pending& p : Waiting())
            if (p.request.delaySeconds == GameConfig::COME_BACK_NOTIFICATION_TIME) return &p;
        return nullptr;
    }
    // The size is a parameter because the gift and come-back lists may differ in length. Titles
    // are looked up at the moment of the call, in the language active then.
    template <size_t N>
    static std::vector<std::string> Titles(const std::array<NotificationManager::NotificationMessage, N>& messages) {
        std::vector<std::string> titles;
        for (const auto& m : messages) titles.push_back(LocalizationManager::Get(m.title));
        return titles;
    }
    // Goes straight to the service, past the notification manager, so the game has no stored id
    // for this reminder.
    static void ScheduleLeftOver(const char* title) {
        engine::NotificationRequest request;
        request.delaySeconds = 600;
        request.title = title;
        engine::NotificationService::Current().Schedule(request);
    }
    static bool Contains(const std::vector<std::string>& list, const std::string& text) {
        return std::find(list.begin(), list.end(), text) != list.end();
    }
};

TEST_F(RemindersTest, LeavingSchedulesTheGiftAndTheComeBackReminderWithTheirTexts) {
    // The first gift takes 60 s. Leaving 50 s after opening leaves 60 - 50 = 10, and leaving at
    // once leaves the full 60. The 15 s belongs to a gift that is ready already and is no lower
    // limit, as the 10 shows. The case without an opened gift must come first, because the later
    // ones open one and it stays open.
    const struct {
        const char* what;
        int64_t secondsAfterFirstGift;  // -1: no gift opened yet
        int64_t giftDelay;
    } cases[] = {{"a gift ready already", -1, 15}, {"50 s into the first minute", 50, 10}, {"at once", 0, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.secondsAfterFirstGift >= 0) {
            // The clock goes back to the start before the gift is opened and then forward by the
            // case's seconds, so the wait is counted from a known moment. The last case finds the
            // gift opened already and only moves the clock.
            HelperManager::SetUnixTimeOverride(kStart);
            if (Data().GetOpenedGifts() == 0) Data().AddOpenedGift();
            HelperManager::SetUnixTimeOverride(kStart + c.secondsAfterFirstGift);
        }
        Leave();
        ASSERT_EQ(Waiting().size(), 2u);
        ASSERT_TRUE(Gift() && ComeBack());
        EXPECT_EQ(Gift()->request.delaySeconds, c.giftDelay);
        EXPECT_TRUE(Contains(Titles(NotificationManager::giftMessages), Gift()->request.title)) << Gift()->request.title;
        EXPECT_TRUE(Contains(Titles(NotificationManager::comebackMessages), ComeBack()->request.title));
        EXPECT_EQ(Gift()->request.ticker, Gift()->request.title);
        // A lookup that finds no text gives this marker, so the check catches a message whose key
        // is not in the language tables.
        EXPECT_NE(Gift()->request.subtitle, LocalizationManager::MISSING_TEXT);
        EXPECT_EQ(Gift()->request.smallIcon, "smallnotificationicon");
        EXPECT_EQ(Gift()->request.groupKey, "Velmora-group");
        EXPECT_EQ(Data().GetSettingsGiftNotificationId(), Gift()->id);
        EXPECT_EQ(Data().GetSettingsComebackNotificationId(), ComeBack()->id);
        Return();
        EXPECT_TRUE(Waiting().empty()) << "back in the game, nothing waits";
    }
}

TEST_F(RemindersTest, EachTripReplacesTheRemindersAndTheComeBackIsADayFromTheLatest) {
    Leave();
    // The ids are copied as numbers because returning empties the list that the pointers lead
    // into.
    const int firstGift = Gift()->id, firstComeBack = ComeBack()->id;
    Return();
    HelperManager::SetUnixTimeOverride(kStart + 5000);
    Leave();
    ASSERT_EQ(Waiting().size(), 2u);
    EXPECT_NE(Gift()->id, firstGift);
    EXPECT_NE(ComeBack()->id, firstComeBack);
    // The clock moved on by 5000 s, yet the delay is a full 86400 and not the 81400 left of the
    // first one.
    EXPECT_EQ(ComeBack()->request.delaySeconds, 86400);
}

TEST_F(RemindersTest, TheTextsAreInTheLanguageActiveWhenTheGameLeft) {
    ASSERT_TRUE(Click("SettingsButton"));
    game.Step(kSecond / 2);
    ASSERT_TRUE(Click("SettingsLanguageButton"));
    ASSERT_TRUE(Click("LanguageButton2"));  // Français
    Leave();
    ASSERT_TRUE(Gift() && ComeBack());
    EXPECT_TRUE(Contains(Titles(NotificationManager::giftMessages), Gift()->request.title));
    // The French titles are written out because the line above looks up both sides in the same way
    // and could not tell which language was active.
    EXPECT_TRUE(Contains({"Tu nous manques !", "Prêt pour un nouveau record ?", "Ta balle veut rouler"},
                         ComeBack()->request.title))
        << ComeBack()->request.title;
}

TEST_F(RemindersTest, WithRemindersOffNothingIsScheduledAndReturningStillCancelsEverything) {
    Data().SetSettingsNotificationsEnabled(false);
    Leave();
    EXPECT_TRUE(Waiting().empty());
    // Something of this app left waiting from before: coming back clears it.
    ScheduleLeftOver("left over");
    // The left-over reminder has no stored id, so it goes away only if returning cancels
    // everything and not just the known ids.
    Return();
    EXPECT_TRUE(Waiting().empty());
}

TEST_F(RemindersTest, SwitchingThemOffInTheSettingsCancelsAtOnceAndClearsTheIds) {
    ASSERT_TRUE(Click("SettingsButton"));
    game.Step(kSecond / 2);
    // Schedules both by hand while the settings are open. Leaving and returning would cancel them
    // before the button could.
    NotificationManager::Instance().AddNextGiftNotification();
    NotificationManager::Instance().AddComeBackNotification();
    ASSERT_EQ(Waiting().size(), 2u);
    ASSERT_TRUE(Click("SettingsNotificationsButton"));
    EXPECT_TRUE(Waiting().empty());
    // An id of 0 stands for no reminder, so nothing later tries to cancel one that is gone.
    EXPECT_EQ(Data().GetSettingsGiftNotificationId(), 0);
    EXPECT_EQ(Data().GetSettingsComebackNotificationId(), 0);
    EXPECT_EQ(Ui().settingsMenuNotificationButtonLabel->GetText(), UIManager::ICON_NOTIFICATION_OFF);
}

TEST_F(RemindersTest, QuittingSchedulesThemToo) {
    // Quits without a pause first, so the reminders must come from the quit itself.
    engine::Application::NotifyQuit();
    EXPECT_EQ(Waiting().size(), 2u);
}

// What the game left waiting when it last closed is for a player who is back.
class RemindersAtStartTest : public RemindersTest {
protected:
    void BeforeLaunch() override {
        // The base goes first because it chooses the service. A reminder scheduled before that
        // could end up in a service that is then replaced.
        RemindersTest::BeforeLaunch();
        ScheduleLeftOver("from the last session");
    }
};

TEST_F(RemindersAtStartTest, AStartCancelsTheRemindersOfTheLastSession) { EXPECT_TRUE(Waiting().empty()); }

}  // namespace
