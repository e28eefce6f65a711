#pragma once
// Axis-aligned boxes: the extent of a mesh, and of what a renderer covers
// in the world.
#include <limits>

#include "platform/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 min{std::numeric_limits<float>::max()};
    Vector3 max{std::numeric_limits<float>::lowest()};

    bool Empty() const { return min.x > max.x; }
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    void Encapsulate(const Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    void Encapsulate(const Bounds& other) {
        if (other.Empty()) return;
        Encapsulate(other.min);
        Encapsulate(other.max);
    }
    // The box that holds this one after the affine transform m.
    Bounds Transformed(const Matrix4& m) const;
};

}  // namespace engine
