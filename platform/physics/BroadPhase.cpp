/*
 * Splits colliders by depth and copies where the shorter ones begin in z. The other bounds are
 * read live through the pointers, so a changed z reach needs a Rebuild before the next query.
 */
#include "platform/physics/BroadPhase.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace engine {

void BroadPhase::Rebuild(const std::vector<Collider*>& colliders) {
    entries.clear();
    longOnes.clear();
    longestDepth = 0.0f;
    for (Collider* c : colliders) {
        const WorldVolume& v = c->Volume();
        const float depth = v.boundsMax.z - v.boundsMin.z;
        if (depth > kLongCollider) {
            longOnes.push_back(c);
            continue;
        }
        longestDepth = std::max(longestDepth, depth);
        entries.push_back({v.boundsMin.z, c});
    }
    // Rows come from the generator mostly in track order: nearly sorted already.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.minZ < b.minZ; });
}

// With longestDepth 4 and minZ 10 the search starts at 6: a collider beginning at 5 ends at 9 or
// earlier.
size_t BroadPhase::FirstReaching(float minZ) const {
    // No sorted collider that begins before this can reach minZ.
    const float earliest = minZ - longestDepth;
    const auto it = std::lower_bound(entries.begin(), entries.end(), earliest,
                                     [](const Entry& e, float z) { return e.minZ < z; });
    return static_cast<size_t>(it - entries.begin());
}

// The comparisons are inclusive, so bounds that merely share a face count as overlapping.
bool BroadPhase::Overlaps(const Collider& collider, const Vector3& min, const Vector3& max) {
    const WorldVolume& v = collider.Volume();
    return v.boundsMin.x <= max.x && v.boundsMax.x >= min.x && v.boundsMin.y <= max.y && v.boundsMax.y >= min.y &&
           v.boundsMin.z <= max.z && v.boundsMax.z >= min.z;
}

}  // namespace engine
