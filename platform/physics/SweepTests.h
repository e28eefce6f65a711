#pragma once
// Continuous contact tests: when, along a straight path, a moving sphere
// first touches something. Times are fractions of the path, 0 at its start
// and 1 at its end; touching counts as contact.
#include <optional>

#include "platform/core/Math.h"
#include "platform/physics/WorldVolume.h"

namespace engine {

// A sphere moving from start to end against a box centred at the origin of
// its own frame (start, end and halfExtents given in that frame).
std::optional<float> SweepSphereBox(const Vector3& start, const Vector3& end, float radius,
                                    const Vector3& halfExtents);
// A sphere moving from start to end against a point.
std::optional<float> SweepSpherePoint(const Vector3& start, const Vector3& end, float radius,
                                      const Vector3& point);
// moving, displaced by displacement to reach where it is now, against the
// volume other at its present place. Box against box uses their world bounds.
std::optional<float> SweepVolumes(const WorldVolume& moving, const Vector3& displacement, const WorldVolume& other);

}  // namespace engine
