#pragma once
// A collider's volume in world space, worked out once per physics step from
// its object's transform (parents, rotation and scale included).
#include "platform/core/Math.h"

namespace engine {

enum class ColliderShape { Box, Sphere };

struct WorldVolume {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center{0.0f};
    glm::mat3 axes{1.0f};          // box: its unit axes in world space, as columns
    Vector3 halfExtents{0.0f};     // box: half its size along each of its axes
    float radius = 0.0f;           // sphere
    Vector3 boundsMin{0.0f};       // axis-aligned bounds around the volume
    Vector3 boundsMax{0.0f};

    Vector3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
    Vector3 BoundsHalfSize() const { return (boundsMax - boundsMin) * 0.5f; }
};

}  // namespace engine
