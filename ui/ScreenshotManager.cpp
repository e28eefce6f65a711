#include "ui/ScreenshotManager.h"

#include <vector>

#include "device/AudioManager.h"
#include "platform/core/Application.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

engine::Event<> ScreenshotManager::OnScreenshotAvailable;

void ScreenshotManager::TakeScreenshot(float _delay) {
    if (capturing) return;
    StartRoutine(TakeScreenshotRoutine(_delay), "take screenshot");
}

engine::Routine ScreenshotManager::TakeScreenshotRoutine(float _delay) {
    capturing = true;
    co_await engine::NextFrame();
    AudioManager::Instance().PlaySound(SOUND::CAMERA, 0.0f, false);
    co_await engine::WaitRealSeconds(_delay);
    screenShot.reset();
    Capture();
    co_await engine::NextFrame();
    capturing = false;
    if (screenShot && OnScreenshotAvailable.HasSubscribers()) OnScreenshotAvailable.Raise();
}

void ScreenshotManager::Capture() {
    engine::Renderer* renderer = engine::Renderer::Current();
    if (!renderer || !renderer->Draws() || !mainCamera || !screenshotCamera || !screenshotCanvas) return;
    // The screenshot camera sits on the game camera (so it sees what the
    // player saw of the track) and takes its looks for this picture.
    engine::Camera& shot = *screenshotCamera;
    const engine::Camera& game = *mainCamera;
    shot.backgroundColor = game.backgroundColor;
    shot.fog = game.fog;
    shot.fieldOfView = game.fieldOfView;
    shot.cullingMask = game.cullingMask;
    // The card is laid out for a phone: a wider window fits it by its height.
    if (screenshotScaler) {
        const engine::Vector2 reference = screenshotScaler->referenceResolution;
        const bool wider = engine::Application::ScreenWidth() * reference.y > engine::Application::ScreenHeight() * reference.x;
        screenshotScaler->matchWidthOrHeight = wider ? 1.0f : 0.0f;
    }

    // Every other camera and canvas stays out of the picture.
    std::vector<engine::Camera*> cameras;
    for (engine::Camera* camera = engine::Camera::Main(); camera; camera = engine::Camera::Main()) {
        camera->SetEnabled(false);
        cameras.push_back(camera);
    }
    const std::vector<engine::ui::Canvas*> canvases = engine::ui::Canvas::AllInDrawOrder();
    for (engine::ui::Canvas* canvas : canvases) canvas->SetEnabled(false);
    shot.Object().SetActive(true);
    screenshotCanvas->Object().SetActive(true);
    screenshotCanvas->SetEnabled(true);

    renderer->RenderFrame();
    engine::FrameImage image;
    if (renderer->ReadPixels(image)) screenShot = std::move(image);

    screenshotCanvas->Object().SetActive(false);
    shot.Object().SetActive(false);
    for (engine::ui::Canvas* canvas : canvases) canvas->SetEnabled(true);
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) (*it)->SetEnabled(true);
}
