/*
 * Passes unlocked flags to and from the storage manager, checking first that one exists, so
 * without it items read as locked.
 */
#include "gameplay/pools/UnlockedItemStore.h"

#include "data/StorageManager.h"

namespace UnlockedItemStore {

bool Load(const std::string& key) {
    return StorageManager::HasInstance() && StorageManager::Instance().LoadBool(key);
}

void Save(const std::string& key, bool unlocked) {
    if (StorageManager::HasInstance()) StorageManager::Instance().SaveBool(key, unlocked);
}

}  // namespace UnlockedItemStore
