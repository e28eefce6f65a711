#include "platform/ui/GlyphAtlas.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

namespace {

constexpr int kWidth = 1024;
constexpr int kStartHeight = 256;
constexpr int kMaxHeight = 4096;
constexpr int kGap = 1;          // keeps neighbours from bleeding into each other when sampled
constexpr int kSolidBlock = 8;   // larger than needed, so a sample near its corner stays inside

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    // Never destroyed: fonts and textures held by other statics use it at exit.
    static auto* atlas = new GlyphAtlas();
    return *atlas;
}

GlyphAtlas::GlyphAtlas() : texture(UiTexture::Blank(kWidth, kStartHeight, UiTexture::Format::Sdf8)) {
    const std::vector<uint8_t> solid(kSolidBlock * kSolidBlock, 255);
    texture->WriteRegion(0, 0, kSolidBlock, kSolidBlock, solid.data(), kSolidBlock);
    shelfX = kSolidBlock + kGap;
    shelfHeight = kSolidBlock;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w > texture->Width() || w <= 0 || h <= 0) return false;
    if (shelfX + w > texture->Width()) {
        shelfY += shelfHeight + kGap;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (shelfY + h > texture->Height()) {
        int grown = texture->Height();
        while (shelfY + h > grown) grown *= 2;
        if (grown > kMaxHeight) return false;
        texture->GrowHeight(grown);
    }
    x = shelfX;
    y = shelfY;
    shelfX += w + kGap;
    shelfHeight = std::max(shelfHeight, h);
    return true;
}

}  // namespace engine::ui
