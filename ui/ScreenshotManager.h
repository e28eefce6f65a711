#pragma once
// The share picture of the game-end menu: one frame drawn through a camera
// of its own (the game camera's view of the track) with the share canvas
// over it (the run's score, the best score, the level and the game's name),
// and none of the menus. The frame is drawn and read back at once, between
// two frames of the game, so the window never shows it.
#include <optional>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "platform/render/Renderer.h"

namespace engine {
class Camera;
namespace ui {
class Canvas;
class CanvasScaler;
}
}  // namespace engine

class ScreenshotManager : public GenericSingleton<ScreenshotManager> {
public:
    // A picture has been captured: it is in screenShot.
    static engine::Event<> OnScreenshotAvailable;

    engine::Camera* mainCamera = nullptr;        // the game's; its place and colours are copied
    engine::Camera* screenshotCamera = nullptr;  // inactive except during a capture
    engine::ui::Canvas* screenshotCanvas = nullptr;  // the share picture's labels
    engine::ui::CanvasScaler* screenshotScaler = nullptr;
    // The last picture; none while a capture is under way or when nothing is drawn (headless).
    std::optional<engine::FrameImage> screenShot;

    void Init() override { initialized = true; }

    // Waits a frame, plays the camera's click, waits _delay seconds, then
    // captures; OnScreenshotAvailable follows a frame later if a picture came.
    void TakeScreenshot(float _delay);
    bool Capturing() const { return capturing; }

private:
    engine::Routine TakeScreenshotRoutine(float _delay);
    // Draws one frame of the screenshot camera and the share canvas and reads it back.
    void Capture();

    bool capturing = false;
};
