/*
 * Makes textures from raw pixels, a single colour, a computed dot, or encoded pictures read
 * through stb_image. All of these end in the one constructor, which checks that there are four
 * bytes for each pixel. Bad pixel data there throws, while a picture that cannot be decoded comes
 * back as an empty pointer with error set.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace engine {

namespace {
// Atomic, so textures constructed on different threads still get different ids. Counting starts at
// 1, so the first texture does not get 0.
std::atomic<uint64_t> nextTextureId{1};
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : name(std::move(name)), id(nextTextureId++), width(width), height(height), rgba(std::move(rgba)) {
    // The parameters name and rgba have been moved from by now, so the check and the message must
    // read the members through this.
    if (width <= 0 || height <= 0 || this->rgba.size() != static_cast<size_t>(width) * height * 4)
        throw std::invalid_argument("texture '" + this->name + "': pixel data does not match its size");
}

TexturePtr Texture::Solid(Color32 color) {
    return std::make_shared<Texture>(1, 1, std::vector<uint8_t>{color.r, color.g, color.b, color.a}, "solid");
}

TexturePtr Texture::SoftDot(int size) {
    // A size of 1 would give one fully opaque pixel with no fade, and 0 would make the constructor
    // throw.
    size = std::max(size, 2);
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4, 255);
    const float centre = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the middle, reaching 1 half a pixel beyond the centre of an edge
            // pixel. For size 2 the centre is 0.5, each pixel has d = 0.707, falloff 0.293, and an
            // alpha of 22 after squaring and rounding. Corners of larger dots pass 1 and are
            // clamped to clear.
            const float d = std::hypot(x - centre, y - centre) / (centre + 0.5f);
            const float falloff = std::clamp(1.0f - d, 0.0f, 1.0f);
            rgba[(static_cast<size_t>(y) * size + x) * 4 + 3] = static_cast<uint8_t>(falloff * falloff * 255.0f + 0.5f);
        }
    auto texture = std::make_shared<Texture>(size, size, std::move(rgba), "soft dot");
    // Sampling past the edge then repeats the border pixels instead of starting another dot.
    texture->wrap = Wrap::Clamp;
    return texture;
}

TexturePtr Texture::Load(const std::string& path, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb_image convert to RGBA whatever the file holds; channels receives the
    // file's own count and is not used.
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot read picture " + path + ": " + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(w, h, std::move(rgba), path);
}

TexturePtr Texture::Decode(std::span<const uint8_t> bytes, std::string& error, std::string name) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        error = "cannot decode picture " + name + ": " + stbi_failure_reason();
        return nullptr;
    }
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(w, h, std::move(rgba), std::move(name));
}

}  // namespace engine
