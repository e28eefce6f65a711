/*
 * Builds pooled scene objects from a template and keeps them switched off until they are handed
 * out.
 */
#include "gameplay/pools/SceneObjectPool.h"

#include "platform/core/SceneObject.h"

namespace {
void Deactivate(engine::SceneObject* object) { object->SetActive(false); }
void Activate(engine::SceneObject* object) { object->SetActive(true); }
}  // namespace

SceneObjectPool::SceneObjectPool(SceneObjectTemplate objectTemplate, int initialSize, Action recycler)
    : GenericPool(std::move(recycler), Deactivate, Activate), objectTemplate(std::move(objectTemplate)) {
    Fill(initialSize);
}

// Switches the new object off at once; a template without a recipe yields null, which is passed
// on.
engine::SceneObject* SceneObjectPool::MakeNew() {
    engine::SceneObject* object = objectTemplate.Instantiate();
    if (object && Disabler) Disabler(object);
    return object;
}
