// The continue offer after the first crash of a run, played through the
// headless game: which crash offers it, its countdown, the background taps,
// paying, declining, and the back key.
#include "MenuFlow.h"
#include "data/LocalizationManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "ui/Popup.h"

namespace {

class ContinueMenuTest : public MenuFlow {
protected:
    // A crash with this many coins, up to the menu that follows it.
    GAMESTATE CrashWith(int coins) {
        SetCoins(coins);
        EXPECT_TRUE(PlayUntilCrash());
        const GAMESTATE next = AfterCrash();
        // The popup is on its way in: let it arrive before the player taps.
        if (next == GAMESTATE::CONTINUE_MENU) game.Step(kPopupArrives);
        return next;
    }

    static constexpr int kPopupArrives = 20;

    std::string CountdownLabel() { return Ui().continueGameMenuCountdownLabel->GetText(); }
    float CountdownFill() { return Ui().continueGameMenuCountdownImage->GetFillAmount(); }
};

TEST_F(ContinueMenuTest, ThirtyCoinsOfferTheContinueWithThePayButtonOnly) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    UIManager& ui = Ui();
    EXPECT_TRUE(ui.continueGameMenuPayButton->interactable);
    EXPECT_FALSE(ui.continueGameMenuWatchVideoButton->interactable) << "there is no rewarded video";
    const std::string help = ui.continueGameMenuWatchVideoHelpText->GetText();
    EXPECT_EQ(help, LocalizationManager::Get("AD_NOT_AVAILABLE"));
    EXPECT_NE(help, LocalizationManager::MISSING_TEXT);
    const std::string price = ui.continueGameMenuSoftCurrencyLabel->GetText();
    EXPECT_EQ(price, "30" + ui.FindCurrencyDisplay(Currency::TYPE::COINS)->smallTextSpriteTag);
    EXPECT_TRUE(ui.ingameHud->Object().ActiveInHierarchy()) << "the HUD stays under the popup";
    EXPECT_EQ(CountdownLabel(), "9") << "the first second is counted as the popup opens";
    EXPECT_FALSE(CanClick("ContinueVideoButton"));
}

TEST_F(ContinueMenuTest, TwentyNineCoinsGoStraightToTheGameEndMenu) {
    ASSERT_EQ(CrashWith(29), GAMESTATE::GAMEEND_MENU);
    EXPECT_FALSE(Saw(GAMESTATE::CONTINUE_MENU));
    EXPECT_FALSE(Saw(GAMESTATE::LOADING_CONTINUE_MENU));
    EXPECT_FALSE(Ui().continueGameMenu->IsShownOrShowing());
    EXPECT_EQ(Wallet(), 29);
}

TEST_F(ContinueMenuTest, TheCountdownTicksOncePerSecondAndEndsTheOfferAfterTenSeconds) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    // Seconds after the popup opened, and what the countdown shows then.
    const struct {
        float seconds;
        const char* label;
    } marks[] = {{0.5f, "9"}, {1.5f, "8"}, {4.5f, "5"}, {8.5f, "1"}, {9.5f, "0"}};
    int elapsed = kPopupArrives;
    for (const auto& mark : marks) {
        const int frame = static_cast<int>(mark.seconds * kSecond);
        game.Step(frame - elapsed);
        elapsed = frame;
        EXPECT_EQ(CountdownLabel(), mark.label) << "at " << mark.seconds << " s";
        EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU) << "at " << mark.seconds << " s";
    }
    EXPECT_FLOAT_EQ(CountdownFill(), 0.0f);
    ASSERT_TRUE(StepUntilState(GAMESTATE::GAMEEND_MENU, kSecond));
    EXPECT_EQ(Ui().continueGameCounter, 0);
    EXPECT_FALSE(Ui().continueGameMenuTimerActive);
    EXPECT_EQ(Wallet(), 30) << "letting the offer run out costs nothing";
    game.Step(3 * kSecond);
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU) << "the countdown does not open the menu a second time";
}

TEST_F(ContinueMenuTest, BackgroundTapsTakeASecondEachAndOpenTheGameEndMenuAtZero) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    // The dimmed background shows beside the window, at the screen's left edge.
    const engine::Vector2 beside{12.0f, 480.0f};
    for (int tap = 1; tap <= 8; ++tap) Tap(beside);
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU);
    EXPECT_EQ(CountdownLabel(), "1");
    EXPECT_NEAR(CountdownFill(), 0.1f, 1e-5f);
    Tap(beside);
    Tap(beside);
    EXPECT_TRUE(State() == GAMESTATE::GAMEEND_MENU) << GameStateName(State());
    EXPECT_EQ(Ui().continueGameCounter, 0) << "the count never goes below zero";
    EXPECT_FALSE(Ui().continueGameMenuTimerActive);
    game.Step(11 * kSecond);
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU) << "the stopped countdown does not come back";
}

TEST_F(ContinueMenuTest, PayingContinuesTheRunOnceAndItsNextCrashEndsIt) {
    // Enough coins to pay twice, so only the guard keeps a late tap from paying.
    ASSERT_EQ(CrashWith(75), GAMESTATE::CONTINUE_MENU);
    const int64_t scoreAtCrash = GameManager::Instance().score;
    ASSERT_TRUE(Click("ContinuePayButton"));
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    EXPECT_EQ(Wallet(), 45);
    EXPECT_EQ(GameManager::Instance().gameContinue, GAME_CONTINUE::WITH_SOFT_CURRENCY);
    EXPECT_GE(GameManager::Instance().score, scoreAtCrash) << "the run goes on from its score";
    EXPECT_FALSE(Ui().continueGameMenuTimerActive);

    // The popup is still on its way out: late taps must not pay or end the run.
    for (const char* name : {"ContinuePayButton", "ContinueCloseButton"}) {
        std::string why;
        if (const auto at = engine::ui::LocateButton(name, why)) Tap(*at);
    }
    Ui().ContinueGameMenuContinueWithCurrencyClicked();
    Ui().ContinueGameMenuCloseClicked();
    Ui().ContinueGameMenuBackgroundClicked();
    EXPECT_EQ(Wallet(), 45);
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);

    seenStates.clear();
    ASSERT_TRUE(PlayUntilCrash());
    EXPECT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU) << "a run is continued once";
    EXPECT_FALSE(Saw(GAMESTATE::CONTINUE_MENU));
    EXPECT_EQ(Wallet(), 45);
    EXPECT_EQ(GameManager::Instance().gameContinue, GAME_CONTINUE::NONE);
}

TEST_F(ContinueMenuTest, TheCloseButtonDeclinesWithoutPaying) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    ASSERT_TRUE(Click("ContinueCloseButton"));
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU);
    EXPECT_EQ(Wallet(), 30);
    EXPECT_FALSE(Ui().ingameHud->Object().ActiveInHierarchy());
}

TEST_F(ContinueMenuTest, TheBackKeyDeclinesTheOfferAndThenLeadsHome) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    Back();
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU);
    EXPECT_EQ(Wallet(), 30);
    game.Step(kSecond);
    Back();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_FALSE(Ui().gameEndMenu->Object().ActiveInHierarchy());
    EXPECT_TRUE(Ui().mainMenu->Object().ActiveInHierarchy());
}

TEST_F(ContinueMenuTest, TheBackKeyIgnoresTheOfferWhileAVideoIsAwaited) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    // As while a continue video plays (there is no ad network to start one).
    GlobalManager::Instance().gameState = GAMESTATE::CONTINUE_MENU_REWARDED_AD;
    Back();
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU_REWARDED_AD);
    // The video is closed early: the offer stands again.
    Ui().OnRewardedAdCancelled();
    EXPECT_EQ(State(), GAMESTATE::CONTINUE_MENU);
}

TEST_F(ContinueMenuTest, AWatchedContinueVideoResumesTheRunForFree) {
    ASSERT_EQ(CrashWith(30), GAMESTATE::CONTINUE_MENU);
    // As the watch-video button leaves it while the video plays.
    GameManager::Instance().gameContinue = GAME_CONTINUE::WITH_REWARDED_VIDEO;
    GlobalManager::Instance().gameState = GAMESTATE::CONTINUE_MENU_REWARDED_AD;
    AdManager::OnRewardedAdCompleted.Raise();
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    EXPECT_EQ(Wallet(), 30);
    EXPECT_FALSE(Ui().continueGameMenuTimerActive);
    AdManager::OnRewardedAdCompleted.Raise();  // a late second outcome changes nothing
    EXPECT_EQ(State(), GAMESTATE::PLAYING_CONTINUE);
    seenStates.clear();
    ASSERT_TRUE(PlayUntilCrash());
    EXPECT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
}

}  // namespace
