#pragma once
// Marks an object whose colliders (its own and its children's) move: the
// ball, the recycler volume behind it. Each physics step tests the whole
// path such a collider took since the last step, so a fast ball cannot pass
// through a thin wall between two frames. Colliders without a body are fixed
// scenery and are only ever met by moving ones.
#include "platform/core/Component.h"

namespace engine {

class RigidBody : public Component {
public:
    RigidBody() = default;
    ~RigidBody() override;

    // After moving the body by a jump rather than by travel (back to the start
    // of the track), so that the next step does not sweep the way between.
    void ClearPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
