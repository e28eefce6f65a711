#pragma once
// An RGBA picture kept on the CPU; the renderer uploads it when first used
// and again after MarkChanged. Rows run from the top of the picture down.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
public:
    enum class Wrap { Repeat, Clamp };
    enum class Filter { Linear, Nearest };

    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});

    // One colour; a material without a picture behaves as if it had a white one.
    static TexturePtr Solid(Color32 color);
    // A white disc fading out from its centre: the soft dot that glows,
    // sparks and trail particles are drawn with.
    static TexturePtr SoftDot(int size = 64);
    // A PNG, JPEG or similar file, or the same bytes in memory (a downloaded
    // picture). Empty with error set when the data cannot be decoded.
    static TexturePtr Load(const std::string& path, std::string& error);
    static TexturePtr Decode(std::span<const uint8_t> bytes, std::string& error, std::string name = {});

    const std::string& Name() const { return name; }
    uint64_t Id() const { return id; }
    uint32_t Version() const { return version; }
    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<uint8_t>& Pixels() const { return rgba; }
    // Writable pixels; call MarkChanged afterwards.
    std::vector<uint8_t>& EditPixels() { return rgba; }
    void MarkChanged() { ++version; }

    Wrap wrap = Wrap::Repeat;
    Filter filter = Filter::Linear;
    bool mipmaps = true;

private:
    std::string name;
    uint64_t id;
    uint32_t version = 0;
    int width, height;
    std::vector<uint8_t> rgba;
};

}  // namespace engine
