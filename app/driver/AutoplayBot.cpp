/*
 * Plays the game by pushing pointer events from EndFrame, which follows the game state: it steers
 * while a run is on and taps buttons in the menus. During a run, Replan gets a target from the
 * planner every few frames, and Steer turns the latest plan into a finger position. Game events
 * only mark the track map as stale; Steer rebuilds it before the next plan. A tap's release is
 * held over to the following call and goes out before anything else.
 */
#include "app/driver/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "app/driver/ScriptDriver.h"
#include "data/DataManager.h"
#include "device/HardwareManager.h"
#include "gameplay/ball/BallScript.h"
#include "gameplay/ball/BallSteering.h"
#include "gameplay/run/GameManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/Collider.h"
#include "platform/ui/ButtonLocator.h"

namespace {

using PointerType = engine::PointerEvent::Type;

void Push(PointerType type, engine::Vector2 at) { engine::Input::Get().PushPointer(engine::PointerEvent{type, 0, at}); }

// Until HardwareManager holds a size above zero, the application's own is used, so finger
// positions do not collapse to 0.
float ScreenWidth() {
    return static_cast<float>(HardwareManager::ScreenWidth > 0 ? HardwareManager::ScreenWidth
                                                                : engine::Application::ScreenWidth());
}

float ScreenHeight() {
    return static_cast<float>(HardwareManager::ScreenHeight > 0 ? HardwareManager::ScreenHeight
                                                                 : engine::Application::ScreenHeight());
}

bool Playing(GAMESTATE state) { return state == GAMESTATE::PLAYING || state == GAMESTATE::PLAYING_CONTINUE; }

// The bot playing now, for the driver's dump; none outside --autoplay.
const AutoplayBot* current = nullptr;

// The field stays registered when the bot goes, so it reads through current and gives null then,
// instead of touching a destroyed bot.
nlohmann::json AutoplayField() {
    if (!current) return nullptr;
    const AutoplayBot::Stats& s = current->GetStats();
    return {{"runs", s.runsStarted},     {"levelsCompleted", s.levelsCompleted}, {"crashes", s.crashes},
            {"lastCrashLevel", s.lastCrashLevel}, {"lastCrashZ", s.lastCrashZ},  {"unsafePlans", s.unsafePlans}};
}

}  // namespace

AutoplayBot::AutoplayBot() {
    current = this;
    ScriptDriver::AddDumpField("autoplay", AutoplayField);
    engine::Engine::Get().AddSystem(this);
    GameManager::OnGameStarted.Attach(this, [this] { mapDirty = true; });
    GameManager::OnGameContinued.Attach(this, [this] { mapDirty = true; });
}

AutoplayBot::~AutoplayBot() {
    // Another bot may have taken the place since; its entry is left alone.
    if (current == this) current = nullptr;
    GameManager::OnGameStarted.Detach(this);
    GameManager::OnGameContinued.Detach(this);
    if (engine::Engine::Exists()) engine::Engine::Get().RemoveSystem(this);
}

void AutoplayBot::EndFrame() {
    if (!GlobalManager::HasInstance() || !engine::Input::Exists()) return;
    // A tap spans two calls: Tap pushes the Down, and this pushes the Up at the same spot. The
    // early return keeps other pointer events out of that frame, and a state change is noticed one
    // call later.
    if (tapRelease) {
        Push(PointerType::Up, *tapRelease);
        tapRelease.reset();
        return;
    }
    // The state is polled, so one that comes and goes between two calls is not counted.
    const GAMESTATE now = GlobalManager::Instance().gameState;
    if (now != state) OnStateChanged(state, now);
    if (Playing(now) && GameManager::HasInstance() && GameManager::Instance()._ballScript) {
        Steer(*GameManager::Instance()._ballScript);
        return;
    }
    // Between runs the finger comes off the screen, as a player's does.
    if (fingerDown) LiftFinger();
    if (handleMenus) HandleMenu(now);
}

void AutoplayBot::OnStateChanged(GAMESTATE from, GAMESTATE to) {
    state = to;
    stateSince = engine::Time::RealtimeSinceStartup();
    tappedInState = false;
    // Switching between the two playing states keeps the current plan; only coming in from outside
    // them forces a new map and plan.
    if (Playing(to) && !Playing(from)) {
        mapDirty = true;
        framesToPlan = 0;
        if (to == GAMESTATE::PLAYING) ++stats.runsStarted;
    }
    if (to == GAMESTATE::LEVEL_COMPLETED) ++stats.levelsCompleted;
    if (to == GAMESTATE::GAME_END) {
        ++stats.crashes;
        if (GameManager::HasInstance()) {
            const GameManager& game = GameManager::Instance();
            stats.lastCrashLevel = game.currentLevel.id;
            if (game.ball) stats.lastCrashZ = game.ball->GetTransform().Position().z;
        }
    }
}

// Takes one step per frame: the first call presses the finger, a following one moves it so that
// the pan begins, and only while the pan is under way is there a StartX to steer from.
void AutoplayBot::Steer(BallScript& ball) {
    engine::PanGesture* pan = ball.panRecognizer.get();
    if (!pan) return;
    // A resting finger low in the middle of the screen, clear of the HUD.
    if (!fingerDown) {
        PressFinger({ScreenWidth() * 0.5f, ScreenHeight() * 0.78f});
        return;
    }
    // The gesture forgets a drag when it is switched off and on; the next
    // move of the finger starts a new one where it is.
    if (!pan->Panning()) {
        MoveFinger(finger);
        return;
    }
    if (mapDirty) {
        map.Rebuild();
        mapDirty = false;
        framesToPlan = 0;
    }
    // With kPlanEveryFrames at 2 the counter runs 2, 1, 0 and plans on the 0, which is every
    // second frame. A counter reset to 0 drops to -1 and plans at once.
    if (--framesToPlan <= 0) {
        Replan(ball);
        framesToPlan = kPlanEveryFrames;
    }
    const float x = ball.GetTransform().Position().x;
    const double now = engine::Time::Now();
    // Head for the plan's target in the time left to reach it.
    const double left = planTargetTime - now;
    // Working from the time left corrects drift each frame: 1 unit to go in 0.5 s asks for 2 units
    // per second. Once the target time is reached the division would blow up or change sign, so
    // the plan's own lateral speed takes over.
    const float lateral = left > 1e-3 ? static_cast<float>((plan.targetX - x) / left) : plan.lateralSpeed;
    // Turns the wanted speed into a steering amount, then into a drag: the full amount is
    // touchMaxRatio of the screen's width away from the drag's start. With a ratio of 0.25 on a
    // screen 1000 wide, half the full amount puts the finger 125 to the right of StartX.
    const float movement = std::clamp(lateral / BallSteering::kMovementHorizontalSpeed,
                                      -BallSteering::kMaxMovementAmount, BallSteering::kMaxMovementAmount);
    // The drag that gives that steering, from where the drag began.
    const float fingerX = pan->StartX() + movement / BallSteering::kMaxMovementAmount * ball.touchMaxRatio * ScreenWidth();
    const engine::Vector2 target{std::clamp(fingerX, 0.0f, ScreenWidth() - 1.0f), finger.y};
    // Smaller steps are not sent. The finger keeps its old position, so slow changes add up until
    // they pass the threshold.
    if (std::fabs(target.x - finger.x) > 0.25f) MoveFinger(target);
}

void AutoplayBot::Replan(BallScript& ball) {
    if (ball.sphereCollider) {
        ball.sphereCollider->RefreshVolume();
        const float radius = ball.sphereCollider->Volume().radius;
        // The planner is told only of a usable radius that differs from the one it has.
        if (radius > 0.0f && radius != planner.Settings().ballRadius) planner.SetBallRadius(radius);
    }
    BallState state;
    const engine::Vector3 at = ball.GetTransform().Position();
    state.x = at.x;
    state.z = at.z;
    state.forwardSpeed = ball.forwardSpeed;
    state.burstSpeed = ball.burstSpeed;
    state.airborneSeconds = ball.AirborneSecondsLeft();
    // Steer measures the time left on this same clock, so the plan's target time can be compared
    // with it directly.
    state.gameTime = engine::Time::Now();
    plan = planner.Plan(state, map.Obstacles());
    planTargetTime = plan.targetTime;
    // An unsafe plan is counted but still steered by.
    if (!plan.safe) ++stats.unsafePlans;
}

void AutoplayBot::HandleMenu(GAMESTATE now) {
    // Stays false until Tap finds its button, so a missing one is looked for again each frame;
    // after a tap the bot waits for the state to change.
    if (tappedInState) return;
    // Both times are real seconds, unlike the engine time that steering uses.
    const double waited = engine::Time::RealtimeSinceStartup() - stateSince;
    if (waited < kMenuTapDelaySeconds) return;
    switch (now) {
        case GAMESTATE::MAIN_MENU: tappedInState = Tap("PlayButton"); break;
        case GAMESTATE::LEVELCOMPLETED_MENU: tappedInState = Tap("LevelCompletedPlayButton"); break;
        case GAMESTATE::CONTINUE_MENU: {
            // The wallet is read only when takeContinues is on, and an amount equal to the price
            // is enough.
            const bool canPay = takeContinues && DataManager::HasInstance() &&
                                DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS) >= GameConfig::PRICE_GAME_CONTINUE;
            tappedInState = Tap(canPay ? "ContinuePayButton" : "ContinueCloseButton");
            break;
        }
        case GAMESTATE::GAMEEND_MENU: tappedInState = Tap("GameEndHomeButton"); break;
        default: break;
    }
}

bool AutoplayBot::Tap(const std::string& button) {
    std::string why;
    const std::optional<engine::Vector2> at = engine::ui::LocateButton(button, why);
    if (!at) return false;  // not on screen yet; look again next frame
    Push(PointerType::Down, *at);
    tapRelease = *at;
    return true;
}

void AutoplayBot::PressFinger(engine::Vector2 at) {
    finger = at;
    fingerDown = true;
    Push(PointerType::Down, at);
}

void AutoplayBot::MoveFinger(engine::Vector2 at) {
    finger = at;
    Push(PointerType::Move, at);
}

void AutoplayBot::LiftFinger() {
    fingerDown = false;
    // Released where the finger last was, so lifting it adds no sideways movement.
    Push(PointerType::Up, finger);
}
