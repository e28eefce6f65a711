#pragma once
// A bot that plays the game the way a good player does with one finger: it
// taps the menus' buttons, rests a finger on the screen during a run and
// slides it left and right to steer. Everything it does goes through the
// pointer events of the real input, so the pan gesture, the menus and the
// ball see exactly what a person's finger would give them; it never moves
// the ball itself. It reads the track ahead (the pieces, a laser's cycle) as
// a player sees it, and plans its way with the game's own steering limits.
//
// It acts at the end of every frame, so its touches arrive with the next.
#include <cstdint>
#include <optional>
#include <string>

#include "app/frame/GameState.h"
#include "gameplay/bot/PathPlanner.h"
#include "gameplay/bot/TrackMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class BallScript;

class AutoplayBot : public engine::EngineSystem {
public:
    // Seconds a player takes to find and tap a menu's button.
    static constexpr float kMenuTapDelaySeconds = 0.6f;
    // The bot looks again this many frames apart; in between it follows its
    // last plan.
    static constexpr int kPlanEveryFrames = 2;

    struct Stats {
        int runsStarted = 0;
        int levelsCompleted = 0;
        int crashes = 0;
        int lastCrashLevel = 0;
        float lastCrashZ = 0.0f;
        int unsafePlans = 0;  // plans that saw no way through the whole horizon
    };

    AutoplayBot();
    ~AutoplayBot() override;
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    const Stats& GetStats() const { return stats; }
    // Whether the bot taps its way through the menus (on by default). Tests
    // that drive the menus themselves switch it off.
    bool handleMenus = true;
    // Take a paid continue when the menu offers one and the wallet allows.
    bool takeContinues = false;

    void EndFrame() override;

private:
    void OnStateChanged(GAMESTATE from, GAMESTATE to);
    void Steer(BallScript& ball);
    void Replan(BallScript& ball);
    void HandleMenu(GAMESTATE state);
    bool Tap(const std::string& button);

    void PressFinger(engine::Vector2 at);
    void MoveFinger(engine::Vector2 at);
    void LiftFinger();

    TrackMap map;
    PathPlanner planner;
    PlanResult plan;
    double planTargetTime = 0.0;
    int framesToPlan = 0;
    bool mapDirty = true;

    bool fingerDown = false;
    engine::Vector2 finger{0.0f};
    std::optional<engine::Vector2> tapRelease;

    GAMESTATE state = GAMESTATE::NONE;
    double stateSince = 0.0;  // real seconds
    bool tappedInState = false;
    Stats stats;
};
