#pragma once
// The recycler that follows 8.5 units behind the ball: rows it meets, and
// the obstacle groups of shape walls whose trigger it meets, are switched
// off, so nothing the ball has left behind is drawn. A continue brings the
// rows back and the shape walls show their groups again.
//
// Sits on the recycler volume, next to its collider and moving body.
#include "platform/core/Component.h"

class OffScreenCollider : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
};
