#pragma once
// Where the unlocked state of inventory items is kept between launches.
#include <string>

namespace UnlockedItemStore {
// False when the key was never saved.
bool Load(const std::string& key);
void Save(const std::string& key, bool unlocked);
}  // namespace UnlockedItemStore
