#pragma once
// The share picture: the screenshot camera on the game camera, and the
// share canvas drawn only into the picture (the game's name, the level,
// the run's score and the best score over the track).
namespace engine {
class Camera;
class Scene;
}  // namespace engine
class ScreenshotManager;
class UIManager;

void BuildSharePicture(engine::Scene& scene, UIManager& ui, ScreenshotManager& screenshots, engine::Camera& mainCamera);
