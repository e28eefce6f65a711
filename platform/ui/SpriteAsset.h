#pragma once
// The pictures that texts can show inline: "<sprite=0>" shows the first,
// "<sprite name="coin">" the one of that name. Currency amounts are written
// this way, the number followed by the coin's tag. Texts use the default
// set unless they are given their own.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiTexture.h"

namespace engine::ui {

class SpriteAsset {
public:
    struct Entry {
        std::string name;
        Sprite sprite;
        float scale = 1.0f;  // height in font sizes
        // Room kept clear before the picture, in font sizes, so that it
        // does not touch the letter in front of it.
        float spaceBefore = 0.0f;
    };

    // Returns the index of the new entry.
    int Add(std::string name, Sprite sprite, float scale = 1.0f, float spaceBefore = 0.0f);
    // Replaces an entry in place (or adds it at the end if the index is past it).
    void Set(int index, std::string name, Sprite sprite, float scale = 1.0f, float spaceBefore = 0.0f);
    const Entry* At(int index) const;
    std::optional<int> IndexOf(std::string_view name) const;
    size_t Count() const { return entries.size(); }

    static const std::shared_ptr<SpriteAsset>& Default();

private:
    std::vector<Entry> entries;
};

}  // namespace engine::ui
