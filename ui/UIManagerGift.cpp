// The gift menu: a present that can be opened when the gift timer allows,
// gives one of the REWARD_GIFT_AMOUNTS in coins, and offers the same amount
// again for watching a rewarded video. After opening, only the on-screen
// back button leads out; it pops in last, after the reward and the offer.
#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"

namespace {

constexpr float kGiftSoundDelay = 0.35f;
constexpr float kPresentShrinkSeconds = 1.0f;
// Limits the symbols drawn, not the coins paid: a reward of 50 shows 20 symbols, a reward of 15
// shows 15.
constexpr int kMostSymbolsPerBurst = 20;
// After the reward label has popped in, the rest follows one by one.
constexpr float kOneMoreLabelDelay = 1.0f;
// These delays all count from the same moment, in PopInGiftButtons, and do not add up: the label
// starts at 1.0, this button at 1.2 and the back button at 2.0 seconds.
constexpr float kWatchVideoButtonDelay = 1.2f;
constexpr float kBackButtonDelay = 2.0f;

// For component pointers, which reach their scene object through Object(). Null is accepted, so
// optional parts of the menu need no check at the call.
template <class C>
void SetActive(C* component, bool active) {
    if (component) component->Object().SetActive(active);
}

// For plain scene objects. Given a SceneObject pointer, overload resolution prefers this function
// to the template above.
void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

// Grows an element from nothing after a delay, with its sound as it starts.
void PopIn(engine::SceneObject& object, float delay, SOUND sound) {
    // Shrunk before it is activated; otherwise the element would stand at its old size throughout
    // the delay.
    object.GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
    object.SetActive(true);
    engine::TweenRef tween = engine::Tween::Scale(object, GameConfig::VECTOR3_ONE, GameConfig::TIME_ANIMATION_BUTTON_APPEAR)
                                 .SetEase(engine::Ease::OutBack)
                                 .SetDelay(delay);
    // Tied to the start of the tween rather than played here, so that the sound waits out the same
    // delay as the movement.
    if (sound != SOUND::NONE) tween.SetOnStart([sound] { AudioManager::Instance().PlaySound(sound, 0.0f, false); });
}

// Where a UI object sits, in canvas units from the canvas centre: the space
// in which the flying symbols move.
engine::Vector2 CanvasOffsetFromCentre(const engine::Transform* transform) {
    if (!transform) return {0.0f, 0.0f};
    const auto* rect = transform->Object().GetComponent<engine::ui::RectTransform>();
    // An element without a rect or a canvas falls back to the canvas centre, so the symbols still
    // have a place to start.
    if (!rect || !rect->GetCanvas()) return {0.0f, 0.0f};
    // Moves the origin from the canvas corner to its centre: on a 1080 by 1920 canvas the point
    // (540, 1500) becomes (0, 540).
    return rect->CanvasCenter() - rect->GetCanvas()->Size() * 0.5f;
}

}  // namespace

void UIManager::MainMenuGiftClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    if (State() == GAMESTATE::LOADING_GIFT_MENU) return;
    // Set before the menus change, so a second tap is stopped by the check above. ShowGiftMenu
    // then replaces it with GIFT_MENU.
    State() = GAMESTATE::LOADING_GIFT_MENU;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    GameManager::Instance().ActivateMenuBackground();
    HideMainMenu();
    ShowGiftMenu(false);
}

// Same path as from the main menu, except that the game-end menu is hidden and the menu background
// is not activated here.
void UIManager::GameEndMenuGiftClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    if (State() == GAMESTATE::LOADING_GIFT_MENU) return;
    State() = GAMESTATE::LOADING_GIFT_MENU;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    HideGameEndMenu();
    ShowGiftMenu(false);
}

// Undoes what an earlier opening left behind: everything that pops in later is hidden again, and
// the present and its open button are brought back.
void UIManager::ShowGiftMenu(bool /*_animate*/) {
    SetActive(gitMenuBackButton, false);
    SetActive(giftMenuOneMoreLabel, false);
    SetActive(giftMenuWatchVideoButton, false);
    SetActive(giftMenuRewardLabel, false);
    if (giftMenu3dGift) {
        engine::Transform& present = giftMenu3dGift->GetTransform();
        // Opening shrinks the present to almost nothing, so without this reset it could not be
        // seen the next time.
        present.localScale = GameConfig::VECTOR3_ONE;
        present.localRotation = GameConfig::QUATERNION_IDENTITY;
        giftMenu3dGift->SetActive(true);
    }
    for (engine::SceneObject* object : {background3DObjects, ui3DObjectsCamera, giftMenuOpenGiftButton})
        SetActive(object, true);
    SetActive(giftMenu, true);
    // The coin counter cannot be tapped while the gift menu is up; HideGiftMenu makes it
    // interactive again.
    SetCurrencyButtonInteractable(false);
    State() = GAMESTATE::GIFT_MENU;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Gift_Menu);
}

// Leaves the state at MAIN_MENU but does not show that menu; GiftMenuBackClicked calls
// ShowMainMenu right after it.
void UIManager::HideGiftMenu(bool /*_animate*/) {
    for (engine::SceneObject* object : {giftMenu3dGift, background3DObjects, ui3DObjectsCamera})
        SetActive(object, false);
    SetActive(giftMenu, false);
    SetCurrencyButtonInteractable(true);
    State() = GAMESTATE::MAIN_MENU;
}

void UIManager::GiftMenuOpenGiftClicked() {
    // Not ready yet: the button does nothing, not even a sound.
    if (DataManager::Instance().GetTimeUntilNextGift() > 0 || !FindCurrencyDisplay(Currency::TYPE::COINS) ||
        State() == GAMESTATE::OPENING_GIFT)
        return;
    // Set first because two things depend on it: a repeated tap is refused by the check above, and
    // OnCurrencyAmountUpdated holds the counter back until the first symbols can arrive.
    State() = GAMESTATE::OPENING_GIFT;
    SetActive(giftMenuOpenGiftButton, false);
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    AudioManager::Instance().PlaySound(SOUND::GIFT, kGiftSoundDelay, false);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Gift_Open);
    // Without a present there is nothing to shrink, so the reward is revealed at once.
    if (!giftMenu3dGift) {
        OpenGiftRevealed();
        return;
    }
    // The reward is drawn and credited only when this tween completes, one second after the tap.
    engine::Tween::Scale(*giftMenu3dGift, GameConfig::VECTOR3_NEAR_ZERO, kPresentShrinkSeconds)
        .SetEase(engine::Ease::InBack)
        .SetOnComplete([this] { OpenGiftRevealed(); });
}

// Draws and credits the reward, then starts two things side by side: the label pops in with the
// offer and the back button after it, and the symbols fly to the counter.
void UIManager::OpenGiftRevealed() {
    SetActive(giftMenu3dGift, false);
    HardwareManager::Instance().Vibrate(Vibration::Success);
    DataManager& data = DataManager::Instance();
    data.AddOpenedGift();
    const auto& amounts = GameConfig::REWARD_GIFT_AMOUNTS;
    // Kept in a member because GiftMenuVideoWatched pays the same amount again; it holds until the
    // player leaves through the back button.
    giftReward = amounts[static_cast<size_t>(engine::Engine::Get().Rng().Range(0, static_cast<int>(amounts.size())))];
    // Credited and saved now; the counter counts it in as the symbols arrive.
    data.AddCurrency(giftReward, Currency::TYPE::COINS, true);

    const CurrencyDisplay* coin = FindCurrencyDisplay(Currency::TYPE::COINS);
    const std::string reward = std::to_string(giftReward) + (coin ? coin->bigTextSpriteTag : "");
    if (giftMenuRewardLabel) {
        giftMenuRewardLabel->SetText(reward);
        giftMenuRewardLabel->GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
        giftMenuRewardLabel->Object().SetActive(true);
    }
    // Asked once, so that the text and the button agree. Without a video the button still appears
    // but cannot be pressed, and the label says why.
    const bool video = RewardedAdAvailable();
    if (giftMenuOneMoreLabel)
        giftMenuOneMoreLabel->SetText(video ? LocalizationManager::Format(LocalizationManager::Get("GET_MORE"), {"+" + reward})
                                            : LocalizationManager::Get("AD_NOT_AVAILABLE"));
    if (giftMenuWatchVideoButton) giftMenuWatchVideoButton->interactable = video;
    // The remaining elements wait for the label's tween to complete. With no label to wait for,
    // they start directly, since otherwise the back button would never appear.
    if (giftMenuRewardLabel)
        engine::Tween::Scale(giftMenuRewardLabel->Object(), GameConfig::VECTOR3_ONE,
                             GameConfig::TIME_ANIMATION_BUTTON_APPEAR)
            .SetEase(engine::Ease::OutBack)
            .SetOnComplete([this] { PopInGiftButtons(); });
    else
        PopInGiftButtons();
    // These only show the coins on their way: the reward is in the wallet already.
    CreateFlyingCurrency(Currency::TYPE::COINS, std::min(giftReward, kMostSymbolsPerBurst),
                         CanvasOffsetFromCentre(giftMenuRewardLabelTransform),
                         GameConfig::ANIMATION_FLYING_COINS_THRESHOLD, currencyAmountFlyToPosition, false, 0.0f);
}

// Starts all the pop-ins together and lets their delays put them in order. The back button does
// not depend on the offer, so there is a way out even without a video.
void UIManager::PopInGiftButtons() {
    if (giftMenuOneMoreLabel) PopIn(giftMenuOneMoreLabel->Object(), kOneMoreLabelDelay, SOUND::NONE);
    if (giftMenuWatchVideoButton)
        PopIn(giftMenuWatchVideoButton->Object(), kWatchVideoButtonDelay, SOUND::BUTTON_APPEAR_1);
    if (gitMenuBackButton) PopIn(*gitMenuBackButton, kBackButtonDelay, SOUND::BUTTON_APPEAR_2);
}

void UIManager::GiftMenuWatchVideoClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // Availability is checked again here, since it may have changed after the button was set up.
    // The state check stops a second tap from starting another wait.
    if (!RewardedAdAvailable() || State() == GAMESTATE::OPENING_GIFT_WITH_VIDEO) return;
    // This state also makes the counter wait for the symbols, as it does for the first reward.
    State() = GAMESTATE::OPENING_GIFT_WITH_VIDEO;
    SetActive(giftMenuOneMoreLabel, false);
    SetActive(giftMenuWatchVideoButton, false);
    SetActive(giftMenuRewardLabel, false);
    SetActive(giftMenuOpenGiftButton, false);
    StartRoutine(WaitBeforeAd(true), "wait before ad");
}

// Pays giftReward a second time, so the label shows the amount of this payment and not the sum of
// both. If coins have no display entry, it returns before anything is credited.
void UIManager::GiftMenuVideoWatched() {
    const CurrencyDisplay* coin = FindCurrencyDisplay(Currency::TYPE::COINS);
    if (!coin) return;
    DataManager::Instance().AddCurrency(giftReward, Currency::TYPE::COINS, true);
    if (giftMenuRewardLabel) {
        giftMenuRewardLabel->SetText(std::to_string(giftReward) + coin->bigTextSpriteTag);
        giftMenuRewardLabel->Object().SetActive(true);
    }
    // The false argument matters: with true each landing symbol would add one more coin, so a
    // reward of 50, already credited above, would grow by another 20.
    CreateFlyingCurrency(Currency::TYPE::COINS, std::min(giftReward, kMostSymbolsPerBurst),
                         CanvasOffsetFromCentre(giftMenuRewardLabelTransform),
                         GameConfig::ANIMATION_FLYING_COINS_THRESHOLD, currencyAmountFlyToPosition, false, 0.0f);
}

// Returns to the state from before the offer was accepted. The video can then be tried again for
// the same giftReward, while the present still counts as opened.
void UIManager::GiftMenuVideoNotWatched() {
    State() = GAMESTATE::OPENING_GIFT;
    SetActive(giftMenuOneMoreLabel, true);
    SetActive(giftMenuWatchVideoButton, true);
}

void UIManager::GiftMenuBackClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    // Ends the offer: from here on there is no amount left to pay again.
    giftReward = 0;
    // The notification offer takes precedence over the main menu. On that way the gift menu stays
    // up and the track is not reset here.
    if (NotificationMenuDue()) {
        // The offer opens over the gift menu, which it closes when answered.
        if (State() == GAMESTATE::LOADING_NOTIFICATION_MENU) return;
        State() = GAMESTATE::LOADING_NOTIFICATION_MENU;
        ShowNotificationMenu(false);
        return;
    }
    if (State() == GAMESTATE::LOADING_MAIN_MENU) return;
    State() = GAMESTATE::LOADING_MAIN_MENU;
    GameManager::Instance().ResetGameArea();
    GameManager::Instance().CreateDemoRoom();
    // Must come before ShowMainMenu, because it clears the gift scene and makes the coin counter
    // interactive again.
    HideGiftMenu(false);
    ShowMainMenu();
}
