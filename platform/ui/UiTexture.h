#pragma once
// A picture the UI can draw: pixels kept on the CPU and uploaded by the
// renderer when they change, or a texture that already lives on the GPU
// (a camera's render target). Rows of pixel data run top to bottom, and
// texture coordinates have v = 0 at the top.
//
// Logic and tests use textures without any GPU: only the renderer touches GL.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine::ui {

class UiTexture {
public:
    enum class Format {
        Rgba8,  // four bytes a pixel
        Sdf8,   // one byte a pixel: a signed distance field, for glyphs
    };

    static std::shared_ptr<UiTexture> FromPixels(int width, int height, std::vector<uint8_t> rgba);
    // Decodes PNG, JPEG, BMP, TGA or GIF bytes; nullptr and a reason when they are not a picture.
    static std::shared_ptr<UiTexture> FromEncodedImage(std::span<const uint8_t> bytes, std::string& error);
    // A GL texture owned elsewhere. Render targets have their first row at
    // the bottom, hence flipVertically.
    static std::shared_ptr<UiTexture> External(uint32_t glTexture, int width, int height,
                                               bool flipVertically = true);
    // A blank texture to be filled piecewise (the glyph atlas).
    static std::shared_ptr<UiTexture> Blank(int width, int height, Format format);

    UiTexture(int width, int height, Format format);
    ~UiTexture();
    UiTexture(const UiTexture&) = delete;
    UiTexture& operator=(const UiTexture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    Format GetFormat() const { return format; }
    bool IsExternal() const { return externalId != 0; }
    uint32_t ExternalId() const { return externalId; }
    bool FlipsVertically() const { return flipVertically; }
    // Points the texture at another GL texture (a resized render target).
    void SetExternal(uint32_t glTexture, int newWidth, int newHeight);

    const std::vector<uint8_t>& Pixels() const { return pixels; }
    size_t BytesPerPixel() const { return format == Format::Rgba8 ? 4 : 1; }
    // Copies a block of rows into the texture; the block must fit.
    void WriteRegion(int x, int y, int w, int h, const uint8_t* source, size_t sourcePitch);
    void ReplacePixels(std::vector<uint8_t> data);
    // Grows the texture to a new height; the old rows stay where they were.
    void GrowHeight(int newHeight);
    // Increases whenever the pixels change; the renderer uploads again then.
    uint64_t Revision() const { return revision; }

    // The renderer's GL name for this texture, and which renderer made it
    // (a name means nothing in another renderer's context); 0 until uploaded.
    uint32_t uploadedId = 0;
    uint64_t uploadedRevision = 0;
    uint64_t uploadedBy = 0;

    // GL names of textures that were destroyed, with their renderer; that
    // renderer deletes them while its context is current.
    struct PendingDelete {
        uint32_t glName;
        uint64_t renderer;
    };
    static std::vector<PendingDelete>& PendingDeletes();

private:
    int width, height;
    Format format;
    std::vector<uint8_t> pixels;
    uint32_t externalId = 0;
    bool flipVertically = false;
    uint64_t revision = 1;
};

// A part of a texture, as an image's picture or an inline text sprite.
struct Sprite {
    std::shared_ptr<UiTexture> texture;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;  // v from the top
    float pixelWidth = 0, pixelHeight = 0;

    static Sprite Whole(std::shared_ptr<UiTexture> texture);
    float Aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
};

}  // namespace engine::ui
