/*
 * Holds picture data on the CPU and counts its changes, without calling GL. Each change to the
 * pixels raises the revision, which the renderer compares with the one it last uploaded. When a
 * texture is destroyed, its GL name goes onto a shared list, from which the renderer that made it
 * deletes it later.
 */
#include "platform/ui/UiTexture.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>

namespace engine::ui {

std::vector<UiTexture::PendingDelete>& UiTexture::PendingDeletes() {
    // Never destroyed: textures held by other statics (the fonts' atlases)
    // still come here while the program exits.
    static auto* pending = new std::vector<PendingDelete>();
    return *pending;
}

// Negative sizes become 0. No pixels are allocated here; Blank and ReplacePixels do that.
UiTexture::UiTexture(int width, int height, Format format)
    : width(std::max(0, width)), height(std::max(0, height)), format(format) {}

// The context may not be current here, so the name is queued instead of deleted. An external name
// is not queued, as it belongs to its owner.
UiTexture::~UiTexture() {
    if (uploadedId != 0) PendingDeletes().push_back({uploadedId, uploadedBy});
}

std::shared_ptr<UiTexture> UiTexture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    auto texture = std::make_shared<UiTexture>(width, height, Format::Rgba8);
    texture->ReplacePixels(std::move(rgba));
    return texture;
}

std::shared_ptr<UiTexture> UiTexture::FromEncodedImage(std::span<const uint8_t> bytes, std::string& error) {
    if (bytes.empty()) {
        error = "the picture is empty";
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, so the size below uses 4 and not
    // the reported channel count.
    stbi_uc* decoded = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                             &channels, 4);
    if (!decoded) {
        error = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> rgba(decoded, decoded + static_cast<size_t>(width) * height * 4);
    stbi_image_free(decoded);
    return FromPixels(width, height, std::move(rgba));
}

// Keeps no pixels. A glTexture of 0 does not count as external, so the renderer draws such a
// texture as white.
std::shared_ptr<UiTexture> UiTexture::External(uint32_t glTexture, int width, int height, bool flip) {
    auto texture = std::make_shared<UiTexture>(width, height, Format::Rgba8);
    texture->externalId = glTexture;
    texture->flipVertically = flip;
    return texture;
}

std::shared_ptr<UiTexture> UiTexture::Blank(int width, int height, Format format) {
    auto texture = std::make_shared<UiTexture>(width, height, format);
    // Uses the clamped members, not the parameters: a width of -5 gives 0 bytes instead of a huge
    // count.
    texture->pixels.assign(static_cast<size_t>(texture->width) * texture->height * texture->BytesPerPixel(), 0);
    return texture;
}

void UiTexture::SetExternal(uint32_t glTexture, int newWidth, int newHeight) {
    externalId = glTexture;
    width = newWidth;
    height = newHeight;
    ++revision;
}

// The size stays as it was, so longer data is cut: a 4 by 2 Rgba8 texture keeps exactly 32 bytes.
void UiTexture::ReplacePixels(std::vector<uint8_t> data) {
    // A short buffer would make the upload read past its end; pad it.
    data.resize(static_cast<size_t>(width) * height * BytesPerPixel(), 0);
    pixels = std::move(data);
    ++revision;
}

void UiTexture::WriteRegion(int x, int y, int w, int h, const uint8_t* source, size_t sourcePitch) {
    // A block that does not fit is dropped whole, not clipped, and the revision stays the same.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height || !source) return;
    const size_t bpp = BytesPerPixel();
    const size_t pitch = static_cast<size_t>(width) * bpp;
    for (int row = 0; row < h; ++row)
        std::memcpy(&pixels[(y + row) * pitch + x * bpp], source + row * sourcePitch, w * bpp);
    ++revision;
}

// The width is fixed, so old rows keep their offsets and the new ones are appended as zeros. A
// smaller height is ignored.
void UiTexture::GrowHeight(int newHeight) {
    if (newHeight <= height) return;
    height = newHeight;
    pixels.resize(static_cast<size_t>(width) * height * BytesPerPixel(), 0);
    ++revision;
}

Sprite Sprite::Whole(std::shared_ptr<UiTexture> texture) {
    Sprite sprite;
    // Sizes are read before the pointer is moved away below. A null texture leaves them at 0, for
    // which Aspect gives 1.
    if (texture) {
        sprite.pixelWidth = static_cast<float>(texture->Width());
        sprite.pixelHeight = static_cast<float>(texture->Height());
    }
    sprite.texture = std::move(texture);
    return sprite;
}

}  // namespace engine::ui
