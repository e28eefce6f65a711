/*
 * Supplies the game's time in Unix seconds, packs colours into integers and converts screen or
 * world points to canvas positions. UnixTimeNow chooses between three clocks by the file-level
 * state that the two setters change. WorldToAnchoredCanvasPosition projects a point through the
 * camera and hands it to ScreenToAnchoredCanvasPosition, which reads the half sizes from
 * HardwareManager, so those metrics must be up to date.
 */
#include "device/HelperManager.h"

#include <chrono>
#include <cmath>
#include <optional>

#include "device/HardwareManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace {

// Shared by the whole program. Zero here means no override, so the moment 0 itself cannot be set
// as a fixed time; the start below uses an empty optional and can begin at 0.
int64_t timeOverride = 0;
std::optional<int64_t> simulatedStart;

// Whole seconds of the engine's real-time clock. A sum of 1/60 s steps lands
// a hair below the whole second it should reach (3600 steps give
// 59.9999999...), so the fraction is read with a microsecond's grace.
int64_t WholeRealSecondsSinceStart() {
    // Before the engine exists no time has passed, so the simulated clock stands at its start
    // value.
    if (!engine::Engine::Exists()) return 0;
    const double seconds = engine::Engine::Get().GetClock().realtimeSinceStartup;
    return static_cast<int64_t>(std::floor(seconds + 1e-6));
}

}  // namespace

int64_t HelperManager::UnixTimeNow() {
    // The override wins over the simulated clock: with an override of 1000 and a start of 500 the
    // answer stays 1000, however many frames run.
    if (timeOverride != 0) return timeOverride;
    if (simulatedStart) return *simulatedStart + WholeRealSecondsSinceStart();
    return WallClockNow();
}

int64_t HelperManager::WallClockNow() {
    using namespace std::chrono;
    // The system clock follows changes to the machine's time, so a later call can return a smaller
    // number than an earlier one.
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void HelperManager::SetUnixTimeOverride(int64_t seconds) { timeOverride = seconds; }

void HelperManager::FollowSimulatedClock(std::optional<int64_t> startSeconds) { simulatedStart = startSeconds; }

int32_t HelperManager::Color32ToARGB(engine::Color32 c) {
    // Each channel is widened before its shift, since 255 << 24 does not fit a signed int. The
    // result is negative once alpha reaches 128: red 42, green 160, blue 191, alpha 255 packs to
    // 0xFF2AA0BF, which is -13983553.
    const uint32_t packed = (uint32_t(c.a) << 24) | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | uint32_t(c.b);
    return static_cast<int32_t>(packed);
}

engine::Vector2 HelperManager::ScreenToAnchoredCanvasPosition(engine::Vector2 screenPoint, DIRECTION centerPosition,
                                                              float canvasScale) {
    const float w = static_cast<float>(HardwareManager::ScreenHalfWidth);
    const float h = static_cast<float>(HardwareManager::ScreenHalfHeight);
    engine::Vector2 offset(0.0f);
    switch (centerPosition) {
        case DIRECTION::UP: offset = {0, h}; break;
        case DIRECTION::UP_RIGHT: offset = {w, h}; break;
        case DIRECTION::RIGHT: offset = {w, 0}; break;
        case DIRECTION::DOWN_RIGHT: offset = {w, -h}; break;
        case DIRECTION::DOWN: offset = {0, -h}; break;
        case DIRECTION::DOWN_LEFT: offset = {-w, -h}; break;
        case DIRECTION::LEFT: offset = {-w, 0}; break;
        case DIRECTION::UP_LEFT: offset = {-w, h}; break;
        case DIRECTION::CENTER:
        case DIRECTION::NONE: break;
    }
    // The shift is done in pixels and the scale comes last. On a 1920 by 1080 screen with CENTER
    // and a scale of 0.5, the point (1160, 640) becomes (200, 100) and then (100, 50).
    return (screenPoint - engine::Vector2(w, h) + offset) * canvasScale;
}

engine::Vector2 HelperManager::WorldToAnchoredCanvasPosition(const engine::Vector3& position, DIRECTION centerPosition,
                                                             const engine::Camera& camera, float canvasScale) {
    const engine::Vector3 fromTop = camera.WorldToScreenPoint(position);
    const float screenHeight = static_cast<float>(engine::Application::ScreenHeight());
    // The camera counts y from the top, the next step from the bottom: 200 on a screen 1080 high
    // becomes 880.
    return ScreenToAnchoredCanvasPosition({fromTop.x, screenHeight - fromTop.y}, centerPosition, canvasScale);
}
