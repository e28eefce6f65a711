#pragma once
// Pictures that come over the network (ads): only PNG and JPEG are read,
// the encoded bytes and the decoded size are capped, and anything else is
// refused with a reason instead of being decoded. The size is read from
// the picture's header before any pixel is decoded, so a small file that
// claims a huge picture costs nothing.
#include <cstddef>
#include <memory>
#include <span>
#include <string>

#include "platform/ui/UiTexture.h"

namespace engine::ui {

struct PictureLimits {
    size_t maxBytes = 4 * 1024 * 1024;
    int maxWidth = 2048;
    int maxHeight = 2048;
};

enum class PictureKind { Png, Jpeg, Other };
PictureKind KindOfPicture(std::span<const uint8_t> bytes);

// nullptr and a reason when the bytes are not a PNG or JPEG within the limits.
std::shared_ptr<UiTexture> DecodeDownloadedPicture(std::span<const uint8_t> bytes, const PictureLimits& limits,
                                                   std::string& error);

}  // namespace engine::ui
