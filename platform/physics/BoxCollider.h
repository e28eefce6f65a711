#pragma once
// A box trigger: centre and size in the object's local space.
#include "platform/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : center(center), size(size) {}

    Vector3 center{0.0f};
    Vector3 size{1.0f};

protected:
    void ComputeVolume(const Placement& world, WorldVolume& out) const override;
    bool ShapeInputs(Vector3& centerOut, Vector3& extentOut) const override {
        centerOut = center;
        extentOut = size;
        return true;
    }
};

}  // namespace engine
