/*
 * Files each collider by its depth in z: short ones in a list sorted by where they begin, long
 * ones in an unsorted list that every query walks. How a collider was filed is written on the
 * collider itself, so that Remove can find it after its volume has changed. Volumes are read as
 * they stand, so they must be refreshed before Rebuild or Insert. The pointers are not owned; a
 * collider has to be removed before it is destroyed.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/WorldVolume.h"

namespace engine {

namespace {

bool IsLong(const WorldVolume& v) { return v.boundsMax.z - v.boundsMin.z > BroadPhase::kLongCollider; }

}  // namespace

void BroadPhase::Rebuild(const std::vector<Collider*>& colliders) {
    // A collider left out of the new set must lose its flag, or a later Insert would skip it.
    for (const Entry& e : entries) e.collider->inBroadPhase = false;
    for (Collider* c : longOnes) c->inBroadPhase = false;
    entries.clear();
    longOnes.clear();
    longestDepth = 0.0f;
    for (Collider* c : colliders) {
        const WorldVolume& v = c->Volume();
        c->inBroadPhase = true;
        c->broadLong = IsLong(v);
        c->broadMinZ = v.boundsMin.z;
        if (c->broadLong) {
            longOnes.push_back(c);
            continue;
        }
        longestDepth = std::max(longestDepth, v.boundsMax.z - v.boundsMin.z);
        entries.push_back({v.boundsMin.z, c});
    }
    // Rows come from the generator mostly in track order: nearly sorted already.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
}

void BroadPhase::Insert(Collider& c) {
    if (c.inBroadPhase) return;
    const WorldVolume& v = c.Volume();
    c.inBroadPhase = true;
    c.broadLong = IsLong(v);
    c.broadMinZ = v.boundsMin.z;
    if (c.broadLong) {
        longOnes.push_back(&c);
        return;
    }
    // This only grows until the next Rebuild. Too large a value makes queries start earlier, but
    // they still miss nothing.
    longestDepth = std::max(longestDepth, v.boundsMax.z - v.boundsMin.z);
    const auto at = std::upper_bound(entries.begin(), entries.end(), c.broadMinZ,
                                     [](float z, const Entry& e) { return z < e.minZ; });
    entries.insert(at, {c.broadMinZ, &c});
}

void BroadPhase::Remove(Collider& c) {
    if (!c.inBroadPhase) return;
    c.inBroadPhase = false;
    if (c.broadLong) {
        std::erase(longOnes, &c);
        return;
    }
    // Searches by the z it was filed under, not the current one, since Move calls this after the
    // volume changed. Several may share that z, so the pointer decides.
    auto it = std::lower_bound(entries.begin(), entries.end(), c.broadMinZ,
                               [](const Entry& e, float z) { return e.minZ < z; });
    for (; it != entries.end() && it->minZ == c.broadMinZ; ++it)
        if (it->collider == &c) {
            entries.erase(it);
            return;
        }
}

size_t BroadPhase::FirstReaching(float minZ) const {
    // No sorted collider that begins before this can reach minZ.
    const float earliest = minZ - longestDepth;
    // With a longest depth of 4 and minZ 50 the search starts at 46: whatever begins before that
    // ends before 50.
    const auto it = std::lower_bound(entries.begin(), entries.end(), earliest,
                                     [](const Entry& e, float z) { return e.minZ < z; });
    return static_cast<size_t>(it - entries.begin());
}

bool BroadPhase::Overlaps(const Collider& collider, const Vector3& min, const Vector3& max) {
    const WorldVolume& v = collider.Volume();
    return v.boundsMin.x <= max.x && v.boundsMax.x >= min.x && v.boundsMin.y <= max.y && v.boundsMax.y >= min.y &&
           v.boundsMin.z <= max.z && v.boundsMax.z >= min.z;
}

}  // namespace engine
