#include "gameplay/pools/UnlockedItemStore.h"

#include <unordered_map>

namespace {
std::unordered_map<std::string, bool>& Memory() {
    static std::unordered_map<std::string, bool> values;
    return values;
}
}  // namespace

namespace UnlockedItemStore {
bool Load(const std::string& key) {
    const auto it = Memory().find(key);
    return it != Memory().end() && it->second;
}
void Save(const std::string& key, bool unlocked) { Memory()[key] = unlocked; }
}  // namespace UnlockedItemStore
