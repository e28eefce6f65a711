/*
 * Erases a tag through a single lookup that builds no string.
 */
#include "platform/save/SaveData.h"

namespace engine {

bool SaveData::Erase(std::string_view key) {
    const auto it = tags.find(key);
    if (it == tags.end()) return false;
    tags.erase(it);
    return true;
}

}  // namespace engine
