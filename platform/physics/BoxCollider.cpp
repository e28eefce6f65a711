/*
 * Turns the local box into an oriented world box and the axis-aligned bounds around it.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::ComputeVolume(const Placement& world, WorldVolume& out) const {
    out.shape = ColliderShape::Box;
    out.center = world.Apply(center);
    out.radius = 0.0f;
    Vector3 boundsHalf{0.0f};
    for (int i = 0; i < 3; ++i) {
        const Vector3 column = world.linear[i];
        const float length = glm::length(column);
        // An axis scaled to zero has no direction to normalise, so a unit axis stands in; its half
        // extent still becomes 0.
        out.axes[i] = length > 0.0f ? column / length : Vector3(i == 0, i == 1, i == 2);
        out.halfExtents[i] = std::abs(size[i]) * 0.5f * length;
        boundsHalf += glm::abs(out.axes[i]) * out.halfExtents[i];
    }
    out.boundsMin = out.center - boundsHalf;
    out.boundsMax = out.center + boundsHalf;
}

}  // namespace engine
