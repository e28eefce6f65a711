/*
 * Creates a named object and lets the recipe fill it; no recipe gives null.
 */
#include "gameplay/pools/SceneObjectTemplate.h"

#include "platform/core/SceneObject.h"

engine::SceneObject* SceneObjectTemplate::Instantiate() const {
    if (!build) return nullptr;
    engine::SceneObject& object = engine::SceneObject::Create(name);
    build(object);
    return &object;
}
