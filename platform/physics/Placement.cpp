/*
 * Composes placements recursively up to the root, applying each parent after its child.
 */
#include "platform/physics/Placement.h"

#include "platform/core/Transform.h"

namespace engine {

Placement PlacementOf(const Transform& transform) {
    glm::mat3 linear = glm::mat3_cast(transform.localRotation);
    // Scaling the columns equals rotation times a diagonal scale, so scale acts before rotation.
    for (int i = 0; i < 3; ++i) linear[i] *= transform.localScale[i];
    const Placement local{linear, transform.localPosition};
    if (!transform.Parent()) return local;
    const Placement parent = PlacementOf(*transform.Parent());
    return {parent.linear * local.linear, parent.Apply(local.origin)};
}

}  // namespace engine
