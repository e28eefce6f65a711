#pragma once
// The curved world. Every world point is drawn lowered (and, with a side
// curvature, shifted along x) by the square of its distance along z from
// the bend origin:
//
//   d  = point.z - origin.z
//   x' = point.x + sideCurvature * d * d
//   y' = point.y - curvature * d * d
//   z' = point.z
//
// so the track falls away over a horizon in front of the camera. The vertex
// shaders apply exactly this (shaders/Bend.glsl); BentPosition gives the
// same point on the CPU, which is how a coin's flying symbol starts where
// the coin is seen. The origin normally rides with the ball, so the bend
// stays the same shape as the run goes on.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Camera;

struct BendSettings {
    Vector3 origin{0.0f};
    float curvature = 0.0f;      // drop per unit of distance squared
    float sideCurvature = 0.0f;  // sideways shift per unit of distance squared
};

// The formula above.
Vector3 BendPoint(const BendSettings& bend, const Vector3& world);

class BendController : public Component {
public:
    BendController() = default;
    BendController(Transform* origin, float curvature, float sideCurvature = 0.0f)
        : origin(origin), curvature(curvature), sideCurvature(sideCurvature) {}
    ~BendController() override;

    // The controller enabled last, or nullptr: then the world is flat.
    static BendController* Active();
    // The active controller's settings; zero curvature when there is none.
    static BendSettings CurrentSettings();

    Transform* origin = nullptr;  // none: this object's transform
    float curvature = 0.0f;
    float sideCurvature = 0.0f;

    BendSettings Settings() const;
    // Where the bent world draws the world point.
    Vector3 BentPosition(const Vector3& world) const;
    // Where a camera shows the world point, in screen pixels from the
    // top-left corner; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Camera& camera, const Vector3& world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
