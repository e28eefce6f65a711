#pragma once
// Readies an object for tweens ahead of time. The tween layer fits an object
// with its anchor on the object's first tween; pieces that are tweened in
// the middle of a run (a laser's cool-down, the ball's jump) get it when
// they are made instead, so that a run allocates nothing.
#include "platform/core/SceneObject.h"
#include "platform/tween/TweenAnchor.h"

inline void PrepareForTweens(engine::SceneObject* object) {
    if (object && !object->GetComponent<engine::TweenAnchor>()) object->AddComponent<engine::TweenAnchor>();
}
