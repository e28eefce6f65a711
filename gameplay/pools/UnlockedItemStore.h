#pragma once
// Where the unlocked state of inventory items is kept between launches:
// the save file, through the storage manager.
#include <string>

namespace UnlockedItemStore {
// False when the key was never saved or storage is not there.
bool Load(const std::string& key);
// Does nothing without storage.
void Save(const std::string& key, bool unlocked);
}  // namespace UnlockedItemStore
