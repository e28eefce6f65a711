#pragma once
// The pooled objects of the main scene as templates: every in-game kind
// with its pool size, and the ball collection with a skin per ball.
#include "gameplay/pools/PoolObject.h"

namespace engine {
class Scene;
}

IngameObjectList MakeIngameObjects();
InventoryCategoryList MakeInventoryCategories();
// The starting wall piece, placed once in the scene (not pooled).
engine::SceneObject& CreateFirstWall(engine::Scene& scene);
