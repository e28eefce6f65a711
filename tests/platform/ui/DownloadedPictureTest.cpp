// Downloaded pictures: PNG and JPEG within the caps are decoded; other
// formats, too many bytes and too many pixels (read from the header before
// decoding) are refused with a reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/ui/DownloadedPicture.h"

namespace {

using engine::ui::PictureLimits;

// The stb writers hand over an encoded picture in one or more pieces, so each is added at the end
// of the vector passed as context.
void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

enum class Format { Png, Jpeg, Bmp, Tga };

// Fills the picture with a repeating byte pattern, i * 7 wrapped to 8 bits (byte 36 is 252, byte
// 37 is 3), and encodes it in memory. Pixels are packed RGB, which is why the PNG row stride is
// width * 3.
std::vector<uint8_t> Encode(Format format, int width, int height) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 7);
    std::vector<uint8_t> out;
    switch (format) {
        case Format::Png: stbi_write_png_to_func(Append, &out, width, height, 3, rgb.data(), width * 3); break;
        case Format::Jpeg: stbi_write_jpg_to_func(Append, &out, width, height, 3, rgb.data(), 90); break;
        case Format::Bmp: stbi_write_bmp_to_func(Append, &out, width, height, 3, rgb.data()); break;
        case Format::Tga: stbi_write_tga_to_func(Append, &out, width, height, 3, rgb.data()); break;
    }
    return out;
}

TEST(DownloadedPicture, DecodesPngAndJpegWithinTheCapsAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        PictureLimits limits;
        bool decodes;
        const char* reasonHas;
    };
    PictureLimits small;
    small.maxBytes = 100;
    // Each refusal also names its reason, so a case cannot pass by failing for another one. 2048
    // on a side is accepted and 2049 refused, on either axis. The bare signature has the right
    // start but no header, so it must be reported as unreadable and not as a foreign format.
    const std::vector<Case> cases = {
        {"a PNG", Encode(Format::Png, 40, 30), {}, true, ""},
        {"a JPEG", Encode(Format::Jpeg, 40, 30), {}, true, ""},
        {"a PNG at the pixel cap", Encode(Format::Png, 2048, 2), {}, true, ""},
        {"a PNG one pixel too wide", Encode(Format::Png, 2049, 2), {}, false, "2049 x 2"},
        {"a JPEG one pixel too tall", Encode(Format::Jpeg, 2, 2049), {}, false, "2 x 2049"},
        {"a BMP", Encode(Format::Bmp, 40, 30), {}, false, "neither PNG nor JPEG"},
        {"a TGA", Encode(Format::Tga, 40, 30), {}, false, "neither PNG nor JPEG"},
        {"a PNG over the byte cap", Encode(Format::Png, 40, 30), small, false, "larger than 100 bytes"},
        {"nothing", {}, {}, false, "neither PNG nor JPEG"},
        {"a PNG signature and nothing else", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, {}, false, "cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const auto texture = engine::ui::DecodeDownloadedPicture(c.bytes, c.limits, error);
        EXPECT_EQ(texture != nullptr, c.decodes) << error;
        if (!c.decodes) {
            EXPECT_NE(error.find(c.reasonHas), std::string::npos) << error;
        }
    }
}

TEST(DownloadedPicture, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding) {
    std::vector<uint8_t> png = Encode(Format::Png, 4, 4);
    // IHDR's width and height sit at bytes 16..23; claim 10000 x 10000.
    for (int i : {16, 20}) {
        // PNG stores numbers with the high byte first: 0x27 * 256 + 0x10 = 10000. The header's
        // checksum is left as it was and no longer matches, so the test looks for the size in the
        // reason to tell the cap from a plain decoding failure.
        png[i] = 0, png[i + 1] = 0, png[i + 2] = 0x27, png[i + 3] = 0x10;
    }
    std::string error;
    EXPECT_EQ(engine::ui::DecodeDownloadedPicture(png, {}, error), nullptr);
    EXPECT_NE(error.find("10000 x 10000"), std::string::npos) << error;
}

TEST(DownloadedPicture, TheDecodedPictureHasTheFileSize) {
    std::string error;
    const auto texture = engine::ui::DecodeDownloadedPicture(Encode(Format::Jpeg, 64, 48), {}, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 64);
    EXPECT_EQ(texture->Height(), 48);
    // Pixels come out with four bytes each although a JPEG carries no alpha: 64 * 48 * 4 = 12288.
    EXPECT_EQ(texture->Pixels().size(), 64u * 48u * 4u);
}

}  // namespace
