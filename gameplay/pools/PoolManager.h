#pragma once
// Owns every pool of the main scene and is the registry of the inventory:
// in-game objects by kind, UI rows by kind, flying currency symbols by
// currency, and the ball collection with each item's unlocked state.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/GameConfig.h"
#include "app/frame/GenericSingleton.h"
#include "gameplay/pools/PoolObject.h"
#include "gameplay/pools/SceneObjectPool.h"
#include "platform/core/Event.h"

class PoolManager : public GenericSingleton<PoolManager> {
public:
    static engine::Event<> OnObjectPoolsInitialized;

    // The currency display's small symbol per currency; filled by whoever
    // owns that display before the pools are built.
    struct CurrencySymbol {
        Currency::TYPE type = Currency::TYPE::NONE;
        SceneObjectTemplate symbolTemplate;
    };
    static constexpr int kCurrencyTypeCount = 4;  // one slot per Currency::TYPE value, spare included

    // Scene data.
    IngameObjectList ingameObjects;
    UIObjectList uiObjects;
    InventoryCategoryList inventoryCategories;
    std::vector<CurrencySymbol> currencySymbols;

    // Built from the lists above.
    std::array<int, kIngameObjectCount> ingameObjectIndex{};
    std::array<int, kUiObjectCount> uiObjectIndex{};
    // At [category id][item id]: (category index, item index), or (-1, -1).
    std::vector<std::vector<std::pair<int, int>>> inventoryObjectIndex;
    std::array<std::unique_ptr<SceneObjectPool>, kCurrencyTypeCount> currencyObjects;

    // Builds every pool and raises OnObjectPoolsInitialized; runs when the
    // loading scene hands over.
    void BuildPools();
    bool PoolsBuilt() const { return poolsBuilt; }

    engine::SceneObject* GetInGameObject(INGAME_OBJECT kind);
    // How many objects of a kind wait in their pool, ready to be handed out.
    size_t IdleInGameObjectCount(INGAME_OBJECT kind) const;
    void ReturnInGameObject(INGAME_OBJECT kind, engine::SceneObject* object);
    engine::SceneObject* GetUIObject(UI_OBJECT kind);
    void ReturnUIObject(UI_OBJECT kind, engine::SceneObject* object);
    engine::SceneObject* GetCurrencyObject(Currency::TYPE currency);
    void ReturnCurrencyObject(Currency::TYPE currency, engine::SceneObject* object);

    InventoryCategory* GetInventoryCategoryById(int categoryId);
    InventoryCategory* GetInventoryCategoryByIndex(int categoryIndex);
    InventoryObject* GetInventoryObjectById(int categoryId, int itemId);
    InventoryObject* GetInventoryObjectByIndex(int categoryIndex, int itemIndex);
    engine::SceneObject* GetInventoryObjectSceneObjectById(int categoryId, int itemId);
    engine::SceneObject* GetInventoryObjectSceneObjectByIndex(int categoryIndex, int itemIndex);
    void ReturnInventoryObjectSceneObjectById(int categoryId, int itemId, engine::SceneObject* object);
    void SetInventoryObjectUnlocked(int categoryId, int itemId, bool unlocked);
    // (category id, item id) of the first item, in list order, bought by it.
    std::optional<std::pair<int, int>> GetInventoryObjectIdsByPurchase(PURCHASE_ID purchase);

    // "itemunlocked_<category>_<item>"
    static std::string UnlockedSaveKey(int categoryId, int itemId);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void BuildIngamePools();
    void BuildInventoryPools();
    void BuildUIPools();
    void BuildCurrencyPools();
    std::pair<int, int> ResolveIds(int categoryId, int itemId) const;
    IPool<engine::SceneObject*>* IngamePool(INGAME_OBJECT kind) const;
    IPool<engine::SceneObject*>* UIPool(UI_OBJECT kind);

    bool poolsBuilt = false;
};
