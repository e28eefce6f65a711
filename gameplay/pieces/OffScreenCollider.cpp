#include "gameplay/pieces/OffScreenCollider.h"

#include "gameplay/run/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

void OffScreenCollider::OnTriggerEnter(engine::Collider& other) {
    int wall = -1, trigger = -1;
    if (GameManager::HasInstance()) {
        wall = GameManager::Instance().wallLayer;
        trigger = GameManager::Instance().wallShapeTriggerLayer;
    } else {
        const engine::Layers& layers = engine::Engine::Get().GetLayers();
        wall = layers.NameToLayer("Wall");
        trigger = layers.NameToLayer("WallShapeTrigger");
    }
    const int layer = other.Layer();
    if (layer < 0 || (layer != wall && layer != trigger)) return;
    // A row's walls and a shape wall's trigger sit directly under what is
    // to be switched off: the row, or the shape wall's obstacle group.
    if (engine::SceneObject* parent = other.Object().Parent()) parent->SetActive(false);
}
