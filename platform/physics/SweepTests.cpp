#include "platform/physics/SweepTests.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

float DistanceSquaredToBox(const Vector3& p, const Vector3& halfExtents) {
    const Vector3 outside = glm::max(glm::abs(p) - halfExtents, Vector3(0.0f));
    return glm::dot(outside, outside);
}

// The part [enter, exit] of the path start + t * delta, t in 0..1, inside the
// box grown by margin on every side; false if the path misses it.
bool ClipToGrownBox(const Vector3& start, const Vector3& delta, const Vector3& grownHalf, float& enter, float& exit) {
    enter = 0.0f;
    exit = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(delta[i]) < 1e-12f) {
            if (std::abs(start[i]) > grownHalf[i]) return false;
            continue;
        }
        float t0 = (-grownHalf[i] - start[i]) / delta[i];
        float t1 = (grownHalf[i] - start[i]) / delta[i];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

constexpr int kSearchSteps = 48;

}  // namespace

std::optional<float> SweepSphereBox(const Vector3& start, const Vector3& end, float radius,
                                    const Vector3& halfExtents) {
    const Vector3 delta = end - start;
    const float reach = radius * radius;
    auto distance = [&](float t) { return DistanceSquaredToBox(start + delta * t, halfExtents); };
    if (distance(0.0f) <= reach) return 0.0f;
    // The rounded box that the sphere's centre must touch lies inside the box
    // grown by the radius; outside that stretch of the path there is no contact.
    float lo = 0.0f, hi = 1.0f;
    if (!ClipToGrownBox(start, delta, halfExtents + Vector3(radius), lo, hi)) return std::nullopt;
    // The distance to a box is convex along a line: a golden-section search
    // finds its closest point, and the first touch lies before it.
    constexpr float kGolden = 0.6180340f;
    float a = lo, b = hi;
    for (int i = 0; i < kSearchSteps && b - a > 1e-7f; ++i) {
        const float m1 = b - (b - a) * kGolden;
        const float m2 = a + (b - a) * kGolden;
        if (distance(m1) <= reach) { b = m1; break; }
        if (distance(m1) < distance(m2)) b = m2; else a = m1;
    }
    const float closest = distance(b) <= reach ? b : (a + b) * 0.5f;
    if (distance(closest) > reach) return std::nullopt;
    // The distance falls all the way to the closest point: bisect for the entry.
    float outside = lo, inside = closest;
    if (distance(outside) <= reach) return outside;
    for (int i = 0; i < kSearchSteps && inside - outside > 1e-7f; ++i) {
        const float mid = (outside + inside) * 0.5f;
        (distance(mid) <= reach ? inside : outside) = mid;
    }
    return inside;
}

std::optional<float> SweepSpherePoint(const Vector3& start, const Vector3& end, float radius,
                                      const Vector3& point) {
    const Vector3 delta = end - start;
    const Vector3 offset = start - point;
    const float c = glm::dot(offset, offset) - radius * radius;
    if (c <= 0.0f) return 0.0f;
    const float a = glm::dot(delta, delta);
    if (a <= std::numeric_limits<float>::min()) return std::nullopt;
    const float b = glm::dot(offset, delta);
    if (b >= 0.0f) return std::nullopt;  // moving away
    const float discriminant = b * b - a * c;
    if (discriminant < 0.0f) return std::nullopt;
    const float t = (-b - std::sqrt(discriminant)) / a;
    if (t > 1.0f) return std::nullopt;
    return std::max(t, 0.0f);
}

std::optional<float> SweepVolumes(const WorldVolume& moving, const Vector3& displacement, const WorldVolume& other) {
    const bool movingBox = moving.shape == ColliderShape::Box;
    const bool otherBox = other.shape == ColliderShape::Box;
    const Vector3 start = moving.center - displacement;
    if (!movingBox && !otherBox)
        return SweepSpherePoint(start, moving.center, moving.radius + other.radius, other.center);
    if (!movingBox) {
        const glm::mat3 toBox = glm::transpose(other.axes);
        return SweepSphereBox(toBox * (start - other.center), toBox * (moving.center - other.center),
                              moving.radius, other.halfExtents);
    }
    if (!otherBox) {
        // Seen from the box, the sphere travels the other way.
        const glm::mat3 toBox = glm::transpose(moving.axes);
        return SweepSphereBox(toBox * (other.center - start), toBox * (other.center - moving.center),
                              other.radius, moving.halfExtents);
    }
    const Vector3 grown = other.BoundsHalfSize() + moving.BoundsHalfSize();
    const Vector3 now = moving.BoundsCenter() - other.BoundsCenter();
    return SweepSphereBox(now - displacement, now, 0.0f, grown);
}

}  // namespace engine
