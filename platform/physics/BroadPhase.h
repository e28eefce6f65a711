#pragma once
// Finds the fixed colliders near a region. The track is a long line of rows
// along +z, so the colliders are kept sorted by where they begin in z; a
// query looks only at the stretch of the list its region can reach. The few
// colliders much longer than a row (a floor, a side rail) sit in a short list
// of their own so they do not widen every query.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Collider;

class BroadPhase {
public:
    // Colliders longer than this in z go to the long list.
    static constexpr float kLongCollider = 16.0f;

    // Takes the colliders with their volumes of this step.
    void Rebuild(const std::vector<Collider*>& colliders);
    // One collider in or out, with the volume it has now (Insert) or had
    // when it went in (Remove); Move is both, after its volume changed.
    void Insert(Collider& collider);
    void Remove(Collider& collider);
    void Move(Collider& collider) {
        Remove(collider);
        Insert(collider);
    }

    // Calls visit(Collider&) for each collider whose bounds meet [min, max].
    template <class Visit>
    void Query(const Vector3& min, const Vector3& max, Visit&& visit) const;

    size_t Size() const { return entries.size() + longOnes.size(); }

private:
    struct Entry {
        float minZ;
        Collider* collider;
    };

    static bool Overlaps(const Collider& collider, const Vector3& min, const Vector3& max);
    size_t FirstReaching(float minZ) const;

    std::vector<Entry> entries;  // sorted by minZ
    std::vector<Collider*> longOnes;
    float longestDepth = 0.0f;   // of the sorted ones (that ever were, since the last rebuild)
};

template <class Visit>
void BroadPhase::Query(const Vector3& min, const Vector3& max, Visit&& visit) const {
    for (size_t i = FirstReaching(min.z); i < entries.size() && entries[i].minZ <= max.z; ++i)
        if (Overlaps(*entries[i].collider, min, max)) visit(*entries[i].collider);
    for (Collider* c : longOnes)
        if (Overlaps(*c, min, max)) visit(*c);
}

}  // namespace engine
