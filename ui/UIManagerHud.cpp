// The in-game HUD, the pause menu and the level-completed menu.
#include <string>

#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"

namespace {

// The drag hint's finger sweeps between these x positions, in canvas units.
constexpr float kFingerStartX = -300.0f;
// One pass covers 600 units, from -300 to 300, in kFingerPassSeconds.
constexpr float kFingerEndX = 300.0f;
constexpr float kFingerY = -28.0f;
constexpr float kFingerPassSeconds = 1.0f;

// A full pop-up takes 0.175 + 0.2 + 0.175 = 0.55 seconds, unless the next bonus cuts it short.
constexpr float kBonusGrowSeconds = 0.175f;
constexpr float kBonusHoldSeconds = 0.2f;
constexpr float kBonusShrinkSeconds = 0.175f;

}  // namespace

// Each part is optional. Without a finger, or without a RectTransform on it, the hint still
// appears but no tween is started, so nothing here hides it again after a time.
void UIManager::ShowIngameMenu() {
    if (ingameHud) ingameHud->Object().SetActive(true);
    if (ingameTutorial) ingameTutorial->SetActive(true);
    if (!ingameTutorialFinger) return;
    engine::ui::RectTransform* finger = ingameTutorialFinger->GetComponent<engine::ui::RectTransform>();
    if (!finger) return;
    finger->SetAnchoredPosition({kFingerStartX, kFingerY});
    // Right, left, right, left, starting a little way into the first pass
    // so that the hint does not look mechanical.
    const float head = engine::Engine::Get().Rng().Range(0.3f, 0.7f);
    // The tween belongs to the finger object, which is how HideIngameTutorialText finds and
    // cancels it. When it runs to its end it calls that same method, so the hint goes away without
    // any input.
    engine::Tween::Value(ingameTutorialFinger, kFingerStartX, kFingerEndX, kFingerPassSeconds,
                         [finger](float x) { finger->SetAnchoredPosition({x, kFingerY}); })
        .SetEase(engine::Ease::InOutSine)
        .SetPingPong(2)
        .SetElapsed(head)
        .SetOnComplete([this] { HideIngameTutorialText(); });
}

// Reached from the end of the finger tween, and usable earlier to cut the hint short. The tween is
// cancelled before the hint is hidden, so the finger does not go on moving on a hidden object.
void UIManager::HideIngameTutorialText() {
    if (ingameTutorialFinger && engine::Tween::IsTweening(*ingameTutorialFinger))
        engine::Tween::Cancel(*ingameTutorialFinger);
    if (ingameTutorial) ingameTutorial->SetActive(false);
}

void UIManager::HideIngameMenu() {
    if (ingameTutorial) ingameTutorial->SetActive(false);
    if (ingameHud) ingameHud->Object().SetActive(false);
}

// Reads the stored level, so a new level must be saved before this runs. At level 4 the labels
// read 4 and 5, and the bar starts again at zero width.
void UIManager::InitLevelHud() {
    const int level = DataManager::Instance().GetPlayerLevel();
    if (currentLevelLabel) currentLevelLabel->SetText(std::to_string(level));
    if (nextLevelLabel) nextLevelLabel->SetText(std::to_string(level + 1));
    if (levelProgressBarRectTransform) levelProgressBarRectTransform->SetWidth(0.0f);
}

// Despite its name the argument is a fraction: 0.5 gives half of levelProgressBarWidth. It is not
// clamped here, so the caller has to keep it between 0 and 1.
void UIManager::UpdateLevelProgressBar(float _percentage) {
    if (levelProgressBarRectTransform) levelProgressBarRectTransform->SetWidth(_percentage * levelProgressBarWidth);
}

void UIManager::OnScoreUpdated(int64_t _score) {
    if (ingameScoreLabel) ingameScoreLabel->SetText(std::to_string(_score));
}

void UIManager::ShowBonusMessage(const std::string& _text) {
    if (!ingameBonusMessage) return;
    engine::SceneObject& bonus = *ingameBonusMessage;
    // A new bonus cuts the previous pop-up short.
    if (engine::Tween::IsTweening(bonus)) engine::Tween::Cancel(bonus);
    AudioManager::Instance().PlaySound(SOUND::SCORE, 0.0f, true);
    if (ingameBonusMessageLabel) ingameBonusMessageLabel->SetText("+" + _text);
    // Every pop-up starts from near zero, also when the one before was cancelled at some size in
    // between. The scale is set before the object is switched on, so the old size does not flash
    // up.
    bonus.GetTransform().localScale = GameConfig::VECTOR3_NEAR_ZERO;
    bonus.SetActive(true);
    engine::Tween::Scale(bonus, GameConfig::VECTOR3_ONE, kBonusGrowSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetOnComplete([&bonus] {
            // It stays active at near-zero scale, ready for the next bonus.
            engine::Tween::Scale(bonus, GameConfig::VECTOR3_NEAR_ZERO, kBonusShrinkSeconds)
                .SetEase(engine::Ease::InBack)
                .SetDelay(kBonusHoldSeconds);
        });
}

void UIManager::IngamePauseClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // A second pause must not get through: Pause would then save PAUSED as the state to return to,
    // and Unpause would never leave it.
    if (State() == GAMESTATE::PAUSED) return;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    Pause();
}

void UIManager::Pause() {
    // Saved before State() is overwritten below; Unpause puts exactly this value back.
    gamestateToReturnAfterUnpause = State();
    SetScreenRecordButtonVisibility(true);
    SetSignInButtonActive(true);
    if (pauseMenu) pauseMenu->Object().SetActive(true);
    engine::Time::SetTimeScale(0.0f);
    GameManager::Instance().Pause();
    // Time scale, game and tweens are stopped together, and Unpause has to release the same three.
    // The pause menu is switched on directly rather than tweened in, so it shows although tweens
    // stand still.
    engine::Tween::PauseAll();
    State() = GAMESTATE::PAUSED;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Pause);
}

void UIManager::PauseMenuUnpauseClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // The state changes before Unpause runs, so a tap that arrives while the return is under way
    // is ignored.
    if (State() == GAMESTATE::RETURNING_TO_GAMEPLAY) return;
    State() = GAMESTATE::RETURNING_TO_GAMEPLAY;
    Unpause();
}

void UIManager::Unpause() {
    SetScreenRecordButtonVisibility(false);
    SetSignInButtonActive(false);
    if (pauseMenu) pauseMenu->Object().SetActive(false);
    GameManager::Instance().Unpause();
    engine::Time::SetTimeScale(1.0f);
    engine::Tween::ResumeAll();
    // Replaces RETURNING_TO_GAMEPLAY with the state saved by Pause, once game, time and tweens are
    // running again.
    State() = gamestateToReturnAfterUnpause;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Unpause);
}

// The level is read once, before it is raised. Finishing level 4 shows "Level 4 completed!",
// stores 5, and InitLevelHud then labels the bar 5 and 6.
void UIManager::ShowLevelCompletedMenu() {
    const int level = DataManager::Instance().GetPlayerLevel();
    if (levelCompletedMenuLabel) levelCompletedMenuLabel->SetText("Level " + std::to_string(level) + "\n completed!");
    DataManager::Instance().SetPlayerLevel(level + 1);
    InitLevelHud();
    AudioManager::Instance().PlaySound(SOUND::HIGHSCORE, 0.7f, false);
    if (levelCompletedMenu) levelCompletedMenu->Object().SetActive(true);
    State() = GAMESTATE::LEVELCOMPLETED_MENU;
}

void UIManager::LevelCompletedPlayClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    // Leaving LEVELCOMPLETED_MENU at once means a double tap starts only one new game; the second
    // tap gives just the click sound.
    if (State() != GAMESTATE::LEVELCOMPLETED_MENU) return;
    State() = GAMESTATE::LOADING_GAMEPLAY;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    HideLevelCompletedMenu();
    GameManager::Instance().InitGame(true);
}

void UIManager::HideLevelCompletedMenu() {
    if (levelCompletedMenu) levelCompletedMenu->Object().SetActive(false);
}
