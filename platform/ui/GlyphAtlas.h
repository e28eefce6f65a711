#pragma once
// The one texture that every font's glyphs and every plain-coloured shape
// are drawn from, so that a menu of buttons, labels and icons is a single
// draw call. It holds distance fields (one byte a pixel, 128 on a glyph's
// edge) packed in shelves, and a solid block for plain colours.
//
// Coordinates into it are in pixels, not fractions: it grows taller as new
// glyphs arrive, and pixel positions stay true while fractions would not.
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/UiTexture.h"

namespace engine::ui {

class GlyphAtlas {
public:
    static GlyphAtlas& Shared();

    const std::shared_ptr<UiTexture>& Texture() const { return texture; }
    // Finds room for a w x h picture; false when the atlas is full.
    bool Place(int w, int h, int& x, int& y);
    // A pixel well inside the solid block: plain colours sample it.
    static constexpr Vector2 kSolidPixel{2.5f, 2.5f};

private:
    GlyphAtlas();

    std::shared_ptr<UiTexture> texture;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
};

}  // namespace engine::ui
