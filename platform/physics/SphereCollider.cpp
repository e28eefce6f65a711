/*
 * Turns a local sphere into the world volume that the sweep tests read.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::ComputeVolume(const Placement& world, WorldVolume& out) const {
    out.shape = ColliderShape::Sphere;
    out.center = world.Apply(center);
    // The columns' lengths hold the scale whatever the rotation: lengths 1, 2 and 3 turn a radius
    // of 0.5 into 1.5.
    const float scale =
        std::max({glm::length(world.linear[0]), glm::length(world.linear[1]), glm::length(world.linear[2])});
    out.radius = std::abs(radius) * scale;
    out.axes = glm::mat3(1.0f);
    out.halfExtents = Vector3(out.radius);
    out.boundsMin = out.center - Vector3(out.radius);
    out.boundsMax = out.center + Vector3(out.radius);
}

}  // namespace engine
