#include "device/HelperManager.h"

#include <chrono>

#include "device/HardwareManager.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"

namespace {
int64_t timeOverride = 0;
}

int64_t HelperManager::UnixTimeNow() {
    if (timeOverride != 0) return timeOverride;
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void HelperManager::SetUnixTimeOverride(int64_t seconds) { timeOverride = seconds; }

int32_t HelperManager::Color32ToARGB(engine::Color32 c) {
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
    return (screenPoint - engine::Vector2(w, h) + offset) * canvasScale;
}

engine::Vector2 HelperManager::WorldToAnchoredCanvasPosition(const engine::Vector3& position, DIRECTION centerPosition,
                                                             const engine::Camera& camera, float canvasScale) {
    const engine::Vector3 fromTop = camera.WorldToScreenPoint(position);
    const float screenHeight = static_cast<float>(engine::Application::ScreenHeight());
    return ScreenToAnchoredCanvasPosition({fromTop.x, screenHeight - fromTop.y}, centerPosition, canvasScale);
}
