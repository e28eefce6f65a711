#pragma once
// Small helpers shared across the game.
#include <cstdint>
#include <optional>

#include "app/frame/GameConfig.h"
#include "platform/core/Math.h"

namespace engine {
class Camera;
}

class HelperManager {
public:
    // Whole seconds since 1970-01-01 00:00:00 UTC, fraction cut off.
    static int64_t UnixTimeNow();
    // For tests: a fixed clock; 0 goes back to the running one.
    static void SetUnixTimeOverride(int64_t seconds);
    // A run on the simulated clock (headless): the time is startSeconds plus
    // the whole seconds of the engine's real-time clock, so that every timing
    // of the game follows the frames. An empty start goes back to the wall clock.
    static void FollowSimulatedClock(std::optional<int64_t> startSeconds);
    // The machine's clock, whatever the game follows.
    static int64_t WallClockNow();

    // a << 24 | r << 16 | g << 8 | b
    static int32_t Color32ToARGB(engine::Color32 c);

    // Canvas position of a point already projected to screen pixels (origin
    // bottom-left, y up), relative to the given anchor of the screen.
    static engine::Vector2 ScreenToAnchoredCanvasPosition(engine::Vector2 screenPoint, DIRECTION centerPosition,
                                                          float canvasScale);
    // Canvas position of a point as the camera draws it (for the curved
    // world, the point already bent: BendController::BentPosition), relative
    // to the given anchor of the screen: a coin's flying symbols start there.
    static engine::Vector2 WorldToAnchoredCanvasPosition(const engine::Vector3& position, DIRECTION centerPosition,
                                                         const engine::Camera& camera, float canvasScale);
};
