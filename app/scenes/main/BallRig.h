#pragma once
// The player's ball with everything that travels with it: the rolling
// skin's holder, shadow, trail and particles, the camera rigs, the bend
// origin of the curved world and the floor; and the recycler volume that
// follows behind it.
namespace engine {
class BendController;
class Scene;
class SceneObject;
}  // namespace engine
class BallScript;

struct BallRig {
    engine::SceneObject* ball = nullptr;
    BallScript* script = nullptr;
    engine::BendController* bend = nullptr;
};

namespace BallRigLook {
inline constexpr float cameraHeight = 6.0f;
inline constexpr float cameraDistance = 8.5f;     // behind the ball
inline constexpr float cameraPitchDegrees = 24.0f;
inline constexpr float cameraFieldOfView = 60.0f;
inline constexpr float bendCurvature = 0.0025f;    // drop per unit of distance squared
inline constexpr float fogStart = 25.0f;
inline constexpr float fogEnd = 85.0f;
inline constexpr float floorWidth = 140.0f;
inline constexpr float floorBehind = 60.0f;        // the floor reaches this far behind the ball
inline constexpr float floorAhead = 160.0f;
}  // namespace BallRigLook

// Builds the rig as root objects of the scene being loaded.
BallRig CreateBallRig(engine::Scene& scene);
