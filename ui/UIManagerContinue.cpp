// The continue offer after the first crash of a run: a popup with a
// ten-second radial countdown, a button to go on after a rewarded video and
// one to go on for PRICE_GAME_CONTINUE coins. Declining it, letting it run
// out or tapping the dimmed background down to zero opens the game-end menu.
//
// Every way out of the offer stops the countdown first, and the countdown
// checks LOADING_GAMEEND_MENU before it opens the game-end menu itself, so
// the two never open it twice. The buttons only act while the offer is
// settled in CONTINUE_MENU: the popup stays tappable while it animates
// away, and a late tap on it must not pay, continue or end the run again.
#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

void UIManager::OnGameEnded() {
    GameManager& game = GameManager::Instance();
    const GAME_CONTINUE howContinued = game.gameContinue;
    bool showVideo = false;
    if (howContinued != GAME_CONTINUE::NONE) {
        // The run was continued once already: this crash ends it.
        if (State() == GAMESTATE::LOADING_GAMEEND_MENU) return;
        State() = GAMESTATE::LOADING_GAMEEND_MENU;
        game.gameContinue = GAME_CONTINUE::NONE;
        showVideo = howContinued == GAME_CONTINUE::WITH_REWARDED_VIDEO_AFTER_GAME;
    } else {
        const bool videoAvailable = RewardedAdAvailable();
        const bool canPay = DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS) >=
                            GameConfig::PRICE_GAME_CONTINUE;
        if (videoAvailable || canPay) {
            if (State() == GAMESTATE::LOADING_CONTINUE_MENU) return;
            State() = GAMESTATE::LOADING_CONTINUE_MENU;
            if (continueGameMenuWatchVideoButton) continueGameMenuWatchVideoButton->interactable = videoAvailable;
            if (continueGameMenuWatchVideoHelpText)
                continueGameMenuWatchVideoHelpText->SetText(
                    videoAvailable ? "" : LocalizationManager::Get("AD_NOT_AVAILABLE"));
            if (continueGameMenuPayButton) continueGameMenuPayButton->interactable = canPay;
            // The HUD stays visible under the popup.
            ShowContinueGameMenu();
            return;
        }
        if (State() == GAMESTATE::LOADING_GAMEEND_MENU) return;
        State() = GAMESTATE::LOADING_GAMEEND_MENU;
    }
    HideIngameMenu();
    ShowGameEndMenu(showVideo);
}

void UIManager::ShowContinueGameMenu() {
    AudioManager::Instance().PlaySound(SOUND::CLOCK, 0.0f, false);
    const CurrencyDisplay* coins = FindCurrencyDisplay(Currency::TYPE::COINS);
    if (!coins) {
        // Without a coin picture there is no offer to show; rather than
        // leave the game waiting in LOADING_CONTINUE_MENU, the run ends.
        AudioManager::Instance().StopSound(SOUND::CLOCK);
        State() = GAMESTATE::LOADING_GAMEEND_MENU;
        HideIngameMenu();
        ShowGameEndMenu(false);
        return;
    }
    if (continueGameMenuSoftCurrencyLabel) {
        currencyStringBuilder.clear();
        currencyStringBuilder += std::to_string(GameConfig::PRICE_GAME_CONTINUE);
        currencyStringBuilder += coins->smallTextSpriteTag;
        continueGameMenuSoftCurrencyLabel->SetText(currencyStringBuilder);
    }
    continueGameCounter = continueGameCountdownSeconds;
    SetContinueCountdown(continueGameCountdownSeconds);
    continueGameMenuTimerActive = true;
    if (continueGameMenu) continueGameMenu->Show(false);
    State() = GAMESTATE::CONTINUE_MENU;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Continue_Menu);
    routineGameContinue = StartRoutine(ContinueGameCountdownTimer(continueGameCountdownSeconds, 0, false),
                                       "continue countdown");
}

void UIManager::HideContinueGameMenu() {
    AudioManager::Instance().StopSound(SOUND::CLOCK);
    if (continueGameMenu) continueGameMenu->Hide(false);
}

engine::Routine UIManager::ContinueGameCountdownTimer(int _from, int /*_to*/, bool /*_gameStartCountdown*/) {
    continueGameMenuTimerActive = true;
    if (continueGameMenuCountdownLabel) continueGameMenuCountdownLabel->SetText(std::to_string(_from));
    for (;;) {
        if (continueGameCounter <= 0) {
            SetContinueCountdown(0);
            continueGameMenuTimerActive = false;
            routineGameContinue = {};
            if (State() != GAMESTATE::LOADING_GAMEEND_MENU) {
                State() = GAMESTATE::LOADING_GAMEEND_MENU;
                EndContinueOfferToGameEnd();
            }
            co_return;
        }
        --continueGameCounter;
        SetContinueCountdown(continueGameCounter);
        AudioManager::Instance().PlaySound(SOUND::COUNTDOWN, 0.0f, false);
        co_await engine::WaitSeconds(1.0f);
    }
}

void UIManager::ContinueGameMenuBackgroundClicked() {
    if (State() != GAMESTATE::CONTINUE_MENU) return;
    continueGameCounter = std::max(continueGameCounter - 1, 0);
    SetContinueCountdown(continueGameCounter);
    AudioManager::Instance().PlaySound(SOUND::COUNTDOWN, 0.0f, false);
    if (continueGameCounter > 0 || State() == GAMESTATE::LOADING_GAMEEND_MENU) return;
    State() = GAMESTATE::LOADING_GAMEEND_MENU;
    StopContinueCountdown();
    EndContinueOfferToGameEnd();
}

void UIManager::ContinueGameMenuContinueWithVideoClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    if (State() != GAMESTATE::CONTINUE_MENU) return;
    if (!RewardedAdAvailable()) {
        // The video went away between the offer and the tap: the offer ends.
        ContinueGameMenuCloseClicked();
        return;
    }
    GameManager::Instance().gameContinue = GAME_CONTINUE::WITH_REWARDED_VIDEO;
    State() = GAMESTATE::CONTINUE_MENU_REWARDED_AD;
    StopContinueCountdown();
    StartRoutine(WaitBeforeAd(true), "wait before ad");
}

void UIManager::ContinueGameMenuContinueWithCurrencyClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    if (State() != GAMESTATE::CONTINUE_MENU) return;
    DataManager& data = DataManager::Instance();
    if (data.GetCurrencyAmount(Currency::TYPE::COINS) < GameConfig::PRICE_GAME_CONTINUE) return;
    data.RemoveCurrency(GameConfig::PRICE_GAME_CONTINUE, Currency::TYPE::COINS, true);
    GameManager::Instance().gameContinue = GAME_CONTINUE::WITH_SOFT_CURRENCY;
    StopContinueCountdown();
    HideContinueGameMenu();
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    GameManager::Instance().ContinueGame();
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Game_Continue_With_Currency);
}

void UIManager::ContinueGameMenuCloseClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    if (State() != GAMESTATE::CONTINUE_MENU) return;
    State() = GAMESTATE::LOADING_GAMEEND_MENU;
    StopContinueCountdown();
    EndContinueOfferToGameEnd();
}

void UIManager::ContinueGamePlay() {
    if (State() == GAMESTATE::RETURNING_TO_GAMEPLAY) return;
    State() = GAMESTATE::RETURNING_TO_GAMEPLAY;
    StopContinueCountdown();
    HideContinueGameMenu();
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    GameManager::Instance().ContinueGame();
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Game_Continue_With_Video);
}

void UIManager::OnRewardedAdCompleted() {
    if (!PurchaseMessageJustShown()) HideMessageOverlay();
    if (State() == GAMESTATE::CONTINUE_MENU_REWARDED_AD)
        ContinueGamePlay();
    else if (State() == GAMESTATE::OPENING_GIFT_WITH_VIDEO)
        GiftMenuVideoWatched();
}

void UIManager::OnRewardedAdCancelled() {
    if (!PurchaseMessageJustShown()) HideMessageOverlay();
    if (State() == GAMESTATE::MAIN_MENU || State() == GAMESTATE::INVENTORY_MENU) SetCarouselScrollable();
    // The continue popup stays open without its countdown; the label keeps
    // its last number and the player chooses again.
    if (State() == GAMESTATE::CONTINUE_MENU_REWARDED_AD)
        State() = GAMESTATE::CONTINUE_MENU;
    else if (State() == GAMESTATE::OPENING_GIFT_WITH_VIDEO)
        GiftMenuVideoNotWatched();
}

engine::Routine UIManager::WaitBeforeAd(bool /*_rewarded*/) {
    if (RewardedAdAvailable()) {
        ShowMessageOverlay(LocalizationManager::Get("WORD_FROM_OUR_SPONSORS"), true,
                           ICON_WATCH_REWARDED_AD, false, false);
        co_await engine::WaitSeconds(0.5f);
        HideMessageOverlay();
        AdManager::Instance().ShowRewardedAd();
        co_return;
    }
    // No video after all: the offer that asked for it stands again.
    if (State() == GAMESTATE::CONTINUE_MENU_REWARDED_AD)
        State() = GAMESTATE::CONTINUE_MENU;
    else if (State() == GAMESTATE::OPENING_GIFT_WITH_VIDEO)
        GiftMenuVideoNotWatched();
}

void UIManager::StopContinueCountdown() {
    if (continueGameMenuTimerActive) {
        StopRoutine(routineGameContinue);
        continueGameMenuTimerActive = false;
    }
    AudioManager::Instance().StopSound(SOUND::CLOCK);
}

void UIManager::SetContinueCountdown(int seconds) {
    if (continueGameMenuCountdownImage) continueGameMenuCountdownImage->SetFillAmount(static_cast<float>(seconds) * 0.1f);
    if (continueGameMenuCountdownLabel) continueGameMenuCountdownLabel->SetText(std::to_string(seconds));
}

void UIManager::EndContinueOfferToGameEnd() {
    HideIngameMenu();
    HideContinueGameMenu();
    ShowGameEndMenu(false);
}
