#pragma once
// Pictures of the screen as PNG files: the --screenshot switch and the
// shared score picture both go through here.
#include <string>

#include "platform/render/Renderer.h"

namespace engine {

// Writes the image as a PNG file; false with error set when it cannot.
bool WritePng(const std::string& path, const FrameImage& image, std::string& error);

// Draws the scene as it is now and writes it to path.
bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error);

}  // namespace engine
