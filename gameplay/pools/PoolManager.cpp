/*
 * Builds the game's object pools once, when the loading scene completes, and then hands objects
 * out and takes them back by kind, currency or inventory id. In-game and UI kinds go through small
 * index tables to an entry that owns its pool; currencies have a pool per slot. Inventory ids are
 * first resolved to list positions, and the by-index methods do the rest. Unlocked flags live in
 * the inventory items and are mirrored in the saved data.
 */
#include "gameplay/pools/PoolManager.h"

#include <algorithm>

#include "app/frame/LoadingManager.h"
#include "data/SaveKeys.h"
#include "gameplay/pools/UnlockedItemStore.h"
#include "platform/core/SceneObject.h"

engine::Event<> PoolManager::OnObjectPoolsInitialized;

void PoolManager::OnEnable() {
    LoadingManager::OnLoadingSceneCompleted.Attach(this, [this] { BuildPools(); });
}

void PoolManager::OnDisable() { LoadingManager::OnLoadingSceneCompleted.Detach(this); }

// Says only that Start has run; whether the pools exist is kept in poolsBuilt.
void PoolManager::Start() { initialized = true; }

void PoolManager::BuildPools() {
    // Once per launch: a second build would strand every object of the first.
    if (poolsBuilt) return;
    BuildIngamePools();
    BuildInventoryPools();
    BuildUIPools();
    BuildCurrencyPools();
    poolsBuilt = true;
    // Raised last, with the tables filled and poolsBuilt set, so a listener can take objects right
    // away.
    OnObjectPoolsInitialized.Raise();
}

void PoolManager::BuildIngamePools() {
    // A kind without an entry of its own keeps index 0 and is served from the first entry's pool.
    ingameObjectIndex.fill(0);
    for (size_t i = 0; i < ingameObjects.size(); ++i) {
        IngameObject& entry = ingameObjects[i];
        entry.pool = std::make_unique<SceneObjectPool>(entry.poolTemplate, entry.poolSize);
        const int slot = static_cast<int>(entry.type);
        // If two entries share a type, the later one wins: with entries 0 and 3 of one type, the
        // slot ends at 3.
        if (slot >= 0 && slot < kIngameObjectCount) ingameObjectIndex[slot] = static_cast<int>(i);
    }
}

void PoolManager::BuildInventoryPools() {
    // Starting from 0 leaves at least one row and one column, even with no categories at all.
    int largestId = 0, largestCategoryId = 0;
    for (const InventoryCategory& category : inventoryCategories) {
        largestCategoryId = std::max(largestCategoryId, category.id);
        largestId = std::max(largestId, static_cast<int>(category.objects.size()));
        for (const InventoryObject& item : category.objects) largestId = std::max(largestId, item.id);
    }
    // Sized by the largest id as well as by the counts, so that an id out
    // of the expected range cannot write past the table.
    inventoryObjectIndex.assign(static_cast<size_t>(largestCategoryId) + 1,
                                std::vector<std::pair<int, int>>(static_cast<size_t>(largestId) + 1, {-1, -1}));
    for (size_t ci = 0; ci < inventoryCategories.size(); ++ci) {
        InventoryCategory& category = inventoryCategories[ci];
        for (size_t ii = 0; ii < category.objects.size(); ++ii) {
            InventoryObject& item = category.objects[ii];
            item.pool = std::make_unique<SceneObjectPool>(item.poolTemplate, item.poolSize);
            // An item with a negative id still has its pool and can be reached by position, but
            // not through the id table, and its saved unlock is not read.
            if (category.id < 0 || item.id < 0) continue;
            inventoryObjectIndex[category.id][item.id] = {static_cast<int>(ci), static_cast<int>(ii)};
            // The saved state replaces whatever the item was set up with.
            item.unlocked = UnlockedItemStore::Load(UnlockedSaveKey(category.id, item.id));
        }
    }
}

void PoolManager::BuildUIPools() {
    uiObjectIndex.fill(0);
    for (size_t i = 0; i < uiObjects.size(); ++i) {
        UIObject& entry = uiObjects[i];
        entry.pool = std::make_unique<SceneObjectPool>(entry.poolTemplate, entry.poolSize);
        const int slot = static_cast<int>(entry.type);
        if (slot >= 0 && slot < kUiObjectCount) uiObjectIndex[slot] = static_cast<int>(i);
    }
}

void PoolManager::BuildCurrencyPools() {
    for (const CurrencySymbol& symbol : currencySymbols) {
        const int slot = static_cast<int>(symbol.type);
        // A type outside the table is skipped, since its slot would lie beyond the array.
        if (slot < 0 || slot >= kCurrencyTypeCount) continue;
        currencyObjects[slot] =
            std::make_unique<SceneObjectPool>(symbol.symbolTemplate, GameConfig::CURRENCY_SYMBOL_POOL_SIZE);
    }
}

// Null for a kind outside the table, for an empty list or for an entry that has no pool yet, so
// callers test the result before using it.
IPool<engine::SceneObject*>* PoolManager::IngamePool(INGAME_OBJECT kind) const {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= kIngameObjectCount || ingameObjects.empty()) return nullptr;
    return ingameObjects[ingameObjectIndex[slot]].pool.get();
}

size_t PoolManager::IdleInGameObjectCount(INGAME_OBJECT kind) const {
    const IPool<engine::SceneObject*>* pool = IngamePool(kind);
    return pool ? pool->Count() : 0;
}

engine::SceneObject* PoolManager::GetInGameObject(INGAME_OBJECT kind) {
    IPool<engine::SceneObject*>* pool = IngamePool(kind);
    return pool ? pool->Get() : nullptr;
}

// Without a pool for the kind the object is left as it is, neither switched off nor kept.
void PoolManager::ReturnInGameObject(INGAME_OBJECT kind, engine::SceneObject* object) {
    if (IPool<engine::SceneObject*>* pool = IngamePool(kind)) pool->Return(object);
}

IPool<engine::SceneObject*>* PoolManager::UIPool(UI_OBJECT kind) {
    const int slot = static_cast<int>(kind);
    if (slot < 0 || slot >= kUiObjectCount || uiObjects.empty()) return nullptr;
    return uiObjects[uiObjectIndex[slot]].pool.get();
}

engine::SceneObject* PoolManager::GetUIObject(UI_OBJECT kind) {
    IPool<engine::SceneObject*>* pool = UIPool(kind);
    return pool ? pool->Get() : nullptr;
}

void PoolManager::ReturnUIObject(UI_OBJECT kind, engine::SceneObject* object) {
    if (IPool<engine::SceneObject*>* pool = UIPool(kind)) pool->Return(object);
}

// Unlike the in-game and UI kinds, a currency without a symbol has no fallback: its slot is empty
// and the caller gets null.
engine::SceneObject* PoolManager::GetCurrencyObject(Currency::TYPE currency) {
    const int slot = static_cast<int>(currency);
    if (slot < 0 || slot >= kCurrencyTypeCount || !currencyObjects[slot]) return nullptr;
    return currencyObjects[slot]->Get();
}

void PoolManager::ReturnCurrencyObject(Currency::TYPE currency, engine::SceneObject* object) {
    const int slot = static_cast<int>(currency);
    if (slot < 0 || slot >= kCurrencyTypeCount || !currencyObjects[slot]) return;
    currencyObjects[slot]->Return(object);
}

// Turns ids into list positions: if category 3 is second in the list and its item 7 is third, (3,
// 7) gives {1, 2}. Ids outside the table and unused ids both give {-1, -1}, which the by-index
// methods refuse, so callers can pass the result on unchecked.
std::pair<int, int> PoolManager::ResolveIds(int categoryId, int itemId) const {
    if (categoryId < 0 || itemId < 0 || categoryId >= static_cast<int>(inventoryObjectIndex.size())) return {-1, -1};
    const auto& row = inventoryObjectIndex[categoryId];
    return itemId < static_cast<int>(row.size()) ? row[itemId] : std::pair{-1, -1};
}

// Searches the list itself, because the id table holds positions of items and says nothing about a
// category without any. The pointer leads into the manager's own list, so changes through it are
// lasting.
InventoryCategory* PoolManager::GetInventoryCategoryById(int categoryId) {
    for (InventoryCategory& category : inventoryCategories)
        if (category.id == categoryId) return &category;
    return nullptr;
}

InventoryCategory* PoolManager::GetInventoryCategoryByIndex(int categoryIndex) {
    if (categoryIndex < 0 || categoryIndex >= static_cast<int>(inventoryCategories.size())) return nullptr;
    return &inventoryCategories[categoryIndex];
}

// Both positions are checked here, the category's through GetInventoryCategoryByIndex, so the
// other inventory lookups rely on this method for their bounds.
InventoryObject* PoolManager::GetInventoryObjectByIndex(int categoryIndex, int itemIndex) {
    InventoryCategory* category = GetInventoryCategoryByIndex(categoryIndex);
    if (!category || itemIndex < 0 || itemIndex >= static_cast<int>(category->objects.size())) return nullptr;
    return &category->objects[itemIndex];
}

InventoryObject* PoolManager::GetInventoryObjectById(int categoryId, int itemId) {
    const auto [ci, ii] = ResolveIds(categoryId, itemId);
    return GetInventoryObjectByIndex(ci, ii);
}

// An item can be known before its pool is built, hence the second test.
engine::SceneObject* PoolManager::GetInventoryObjectSceneObjectByIndex(int categoryIndex, int itemIndex) {
    InventoryObject* item = GetInventoryObjectByIndex(categoryIndex, itemIndex);
    return item && item->pool ? item->pool->Get() : nullptr;
}

engine::SceneObject* PoolManager::GetInventoryObjectSceneObjectById(int categoryId, int itemId) {
    const auto [ci, ii] = ResolveIds(categoryId, itemId);
    return GetInventoryObjectSceneObjectByIndex(ci, ii);
}

// Pass the ids the object was taken with: nothing here checks them against the object, and other
// ids would put it into another item's pool.
void PoolManager::ReturnInventoryObjectSceneObjectById(int categoryId, int itemId, engine::SceneObject* object) {
    InventoryObject* item = GetInventoryObjectById(categoryId, itemId);
    if (item && item->pool) item->pool->Return(object);
}

// Changes the item in memory and the saved data together, so the two agree; unknown ids change
// neither.
void PoolManager::SetInventoryObjectUnlocked(int categoryId, int itemId, bool unlocked) {
    InventoryObject* item = GetInventoryObjectById(categoryId, itemId);
    if (!item) return;
    item->unlocked = unlocked;
    UnlockedItemStore::Save(UnlockedSaveKey(categoryId, itemId), unlocked);
}

// Returns ids, not positions, ready for the by-id methods. If several items share a purchase, the
// first in list order is taken.
std::optional<std::pair<int, int>> PoolManager::GetInventoryObjectIdsByPurchase(PURCHASE_ID purchase) {
    for (const InventoryCategory& category : inventoryCategories)
        for (const InventoryObject& item : category.objects)
            if (item.purchaseId == purchase) return std::pair{category.id, item.id};
    return std::nullopt;
}

// Loading and saving both build their key here, so an unlock that was saved is found again at the
// next launch.
std::string PoolManager::UnlockedSaveKey(int categoryId, int itemId) { return SaveKeys::UnlockedItem(categoryId, itemId); }
