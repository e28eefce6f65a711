#pragma once
// Where a transform puts its local space in the world, as a linear part and
// an origin: the same as Transform::WorldMatrix, at a third of the work of
// full 4x4 products, which matters when every collider of the track is
// placed each step.
#include "platform/core/Math.h"

namespace engine {

class Transform;

struct Placement {
    glm::mat3 linear{1.0f};  // rotation and scale, columns are the local axes
    Vector3 origin{0.0f};

    Vector3 Apply(const Vector3& local) const { return linear * local + origin; }
};

Placement PlacementOf(const Transform& transform);

}  // namespace engine
