/*
 * Walks from a transform to its root, copying the links in Take and comparing them exactly, in the
 * same order, in Matches.
 */
#include "platform/physics/PlacementSnapshot.h"

#include "platform/core/Transform.h"

namespace engine {

bool PlacementSnapshot::Matches(const Transform& transform) const {
    int i = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++i) {
        // After Clear the depth is 0, so the first link already fails here.
        if (i >= depth) return false;
        const Link& link = links[static_cast<size_t>(i)];
        if (link.transform != t || link.position != t->localPosition || link.rotation != t->localRotation ||
            link.scale != t->localScale)
            return false;
    }
    // A chain that became shorter, say 2 links against 3 taken, is a mismatch too.
    return i == depth;
}

void PlacementSnapshot::Take(const Transform& transform) {
    depth = 0;
    int i = 0;
    for (const Transform* t = &transform; t; t = t->Parent(), ++i) {
        if (i >= kDepth) return;  // too deep to keep: depth stays 0
        links[static_cast<size_t>(i)] = {t, t->localPosition, t->localRotation, t->localScale};
    }
    depth = i;
}

}  // namespace engine
