#pragma once
// The local position, rotation and scale of a transform and of each of its
// parents, as they were when a fixed collider last worked out its volume.
// Transforms are written field by field all over the game, so a fixed
// collider compares these values instead of trusting a change flag: a row
// taken from the pool and put in place after it was switched on is always
// met where it stands now. Chains deeper than kDepth are never taken, so
// their colliders are worked out every step.
#include <array>

#include "platform/core/Math.h"

namespace engine {

class Transform;

class PlacementSnapshot {
public:
    static constexpr int kDepth = 6;

    // True when the transform and its parents are the same ones, with the
    // same values, as when Take was last called.
    bool Matches(const Transform& transform) const;
    void Take(const Transform& transform);
    void Clear() { depth = 0; }

private:
    struct Link {
        const Transform* transform = nullptr;
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
    };

    std::array<Link, kDepth> links{};
    int depth = 0;  // 0: nothing taken
};

}  // namespace engine
