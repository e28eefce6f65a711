/*
 * Encodes an RGBA image with stb_image_write, which hands its output to a callback that writes to
 * an open file. SaveScreenshot redraws the scene, reads the frame back and passes it to WritePng.
 * The callback cannot return a result, so a failed write is noted in Output and WritePng looks at
 * it once encoding is over.
 */
#include "platform/render/Screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#define STBIW_WINDOWS_UTF8
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace engine {

namespace {

struct Output {
    std::FILE* file;
    int error = 0;  // errno of the first failed write
};

// After the first failure later chunks are dropped, so the recorded errno stays that of the
// original cause. EIO stands in when fwrite falls short without setting errno.
void WriteToFile(void* context, void* data, int size) {
    auto* out = static_cast<Output*>(context);
    if (out->error == 0 && std::fwrite(data, 1, static_cast<size_t>(size), out->file) != static_cast<size_t>(size))
        out->error = errno ? errno : EIO;
}

}  // namespace

bool WritePng(const std::string& path, const FrameImage& image, std::string& error) {
    // Refuses an empty image before any file is touched. The size_t casts keep the product out of
    // int arithmetic; a 2 by 2 image needs 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    // A half-written file must never stand where a good one is expected:
    // write beside it, then put it in place.
    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    Output out{file};
    const int encoded = stbi_write_png_to_func(WriteToFile, &out, image.width, image.height, 4, image.rgba.data(),
                                               image.width * 4);
    // Buffered bytes may reach the disk only on close, so a full disk can first show up here. The
    // rename has to wait for this result.
    if (std::fclose(file) != 0 && out.error == 0) out.error = errno;
    if (encoded && out.error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) out.error = errno;
    if (!encoded || out.error != 0) {
        error = "cannot write " + path + ": " + (out.error ? std::strerror(out.error) : "PNG encoding failed");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool SaveScreenshot(Renderer& renderer, const std::string& path, std::string& error) {
    if (!renderer.Draws()) {
        error = "cannot take a screenshot: nothing is drawn in this run";
        return false;
    }
    renderer.RenderFrame();
    FrameImage image;
    renderer.ReadPixels(image);
    return WritePng(path, image, error);
}

}  // namespace engine
