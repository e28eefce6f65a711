/*
 * Turns encoded bytes into a texture by running checks from the cheapest to the dearest, each of
 * which must pass before the next one runs. The byte count comes first, then the signature, then
 * the dimensions stb_image reads from the header, and the full decode comes last. A refusal made
 * here writes its reason to error and returns nullptr.
 */
#include "platform/ui/DownloadedPicture.h"

#include <stb_image.h>

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

// The size comparison has to come first: std::equal reads as many bytes as the signature has, so a
// shorter input would be read past its end.
bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature) {
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

}  // namespace

PictureKind KindOfPicture(std::span<const uint8_t> bytes) {
    static constexpr std::array<uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::array<uint8_t, 3> kJpeg{0xff, 0xd8, 0xff};
    if (StartsWith(bytes, kPng)) return PictureKind::Png;
    if (StartsWith(bytes, kJpeg)) return PictureKind::Jpeg;
    return PictureKind::Other;
}

std::shared_ptr<UiTexture> DecodeDownloadedPicture(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                                   std::string& error) {
    if (bytes.size() > limits.maxBytes) {
        error = "the picture file is larger than " + std::to_string(limits.maxBytes) + " bytes";
        return nullptr;
    }
    if (KindOfPicture(bytes) == PictureKind::Other) {
        error = "the picture is neither PNG nor JPEG";
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    // The cast holds while maxBytes itself fits an int, as the default 4194304 does.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels)) {
        error = std::string("the picture cannot be read: ") + stbi_failure_reason();
        return nullptr;
    }
    // The limits are inclusive: by default 2048 x 2048 passes and 2049 x 10 is refused.
    if (width <= 0 || height <= 0 || width > limits.maxWidth || height > limits.maxHeight) {
        error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + ", more than " +
                std::to_string(limits.maxWidth) + " x " + std::to_string(limits.maxHeight);
        return nullptr;
    }
    std::shared_ptr<UiTexture> texture = UiTexture::FromEncodedImage(bytes, error);
    // The header may lie about the size; the pixels decide.
    if (texture && (texture->Width() > limits.maxWidth || texture->Height() > limits.maxHeight)) {
        error = "the decoded picture is larger than its header said";
        return nullptr;
    }
    return texture;
}

}  // namespace engine::ui
