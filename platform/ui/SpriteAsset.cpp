/*
 * Holds the pictures of a text in a list whose indexes stay valid, since entries are appended or
 * overwritten but never removed, and shares one default set made on first use.
 */
#include "platform/ui/SpriteAsset.h"

namespace engine::ui {

int SpriteAsset::Add(std::string name, Sprite sprite, float scale, float spaceBefore) {
    entries.push_back({std::move(name), std::move(sprite), scale, spaceBefore});
    return static_cast<int>(entries.size() - 1);
}

void SpriteAsset::Set(int index, std::string name, Sprite sprite, float scale, float spaceBefore) {
    if (index < 0) return;
    // Setting index 5 in a list of 2 leaves 2 to 4 as blanks, which At reports as absent.
    if (static_cast<size_t>(index) >= entries.size()) entries.resize(static_cast<size_t>(index) + 1);
    entries[static_cast<size_t>(index)] = {std::move(name), std::move(sprite), scale, spaceBefore};
}

// The pointer leads into the list, so use it before the next Add or Set.
const SpriteAsset::Entry* SpriteAsset::At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= entries.size()) return nullptr;
    const Entry& entry = entries[static_cast<size_t>(index)];
    return entry.sprite.texture ? &entry : nullptr;
}

std::optional<int> SpriteAsset::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

const std::shared_ptr<SpriteAsset>& SpriteAsset::Default() {
    static const std::shared_ptr<SpriteAsset> asset = std::make_shared<SpriteAsset>();
    return asset;
}

}  // namespace engine::ui
