#pragma once
// Entries of the pool lists, filled in by the scene data: how many objects
// to make in advance and the template they are made from. PoolManager
// creates each entry's pool when the pools are built.
#include <memory>
#include <string>
#include <vector>

#include "gameplay/pools/IPool.h"
#include "gameplay/pools/PoolObjectKinds.h"
#include "data/PurchaseId.h"
#include "gameplay/pools/SceneObjectTemplate.h"
#include "platform/core/Math.h"

namespace engine {
class SceneObject;
class Material;
}  // namespace engine

struct PoolObject {
    int poolSize = 1;
    SceneObjectTemplate poolTemplate;
    std::unique_ptr<IPool<engine::SceneObject*>> pool;
};

struct IngameObject : PoolObject {
    INGAME_OBJECT type = INGAME_OBJECT::WALL;
};

struct UIObject : PoolObject {
    UI_OBJECT type = UI_OBJECT::NONE;
};

// A collectible item (a ball) with the look it has in play.
struct InventoryObject : PoolObject {
    INVENTORY_OBJECT type = INVENTORY_OBJECT::NONE;
    int id = 0;  // unique within its category; the save key and the chosen ball id
    bool unlocked = false;
    engine::Vector3 defaultOrientation{0.0f};  // Euler degrees
    std::shared_ptr<engine::Material> activeMaterial;
    engine::Color colorExplosion{1.0f};
    std::shared_ptr<engine::Material> trailMaterial;
    std::shared_ptr<engine::Material> trailParticleMaterial;
    PURCHASE_ID purchaseId = PURCHASE_ID::NONE;
};

struct InventoryCategory {
    int id = 0;
    std::string name;
    std::vector<InventoryObject> objects;
};

using IngameObjectList = std::vector<IngameObject>;
using UIObjectList = std::vector<UIObject>;
using InventoryObjectList = std::vector<InventoryObject>;
using InventoryCategoryList = std::vector<InventoryCategory>;
