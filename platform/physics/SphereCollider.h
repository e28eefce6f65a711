#pragma once
// A sphere trigger: centre in the object's local space and radius. Under a
// non-uniform scale the sphere stays round, sized by the largest scale axis.
#include "platform/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const Vector3& center, float radius) : center(center), radius(radius) {}

    Vector3 center{0.0f};
    float radius = 0.5f;

protected:
    void ComputeVolume(const Placement& world, WorldVolume& out) const override;
    bool ShapeInputs(Vector3& centerOut, Vector3& extentOut) const override {
        centerOut = center;
        extentOut = Vector3(radius, 0.0f, 0.0f);
        return true;
    }
};

}  // namespace engine
