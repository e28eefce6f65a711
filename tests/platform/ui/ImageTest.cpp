/*
 * Checks the triangles that an Image writes into a UiMesh, and the decoding of pictures for its
 * texture. The tests set fill, corners, alpha or sprite on an image, have Draw populate a fresh
 * mesh for a fixed rectangle, and measure the result. CoveredArea gives the amount of surface and
 * Covers tells where it lies, so the shape is tested without fixing how it is cut into triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Half the absolute cross product of two edges is a triangle's area, so winding does not matter.
// Overlapping triangles count twice, which makes doubled geometry show up as too large an area.
float CoveredArea(const UiMesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    // Written as i + 2 < size because size() - 2 would wrap round to a huge number for an empty
    // mesh.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return area;
}

// Whether a point lies in one of the mesh's triangles.
bool Covers(const UiMesh& mesh, Vector2 p) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        auto side = [](Vector2 p1, Vector2 p2, Vector2 q) { return (p2.x - p1.x) * (q.y - p1.y) - (p2.y - p1.y) * (q.x - p1.x); };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        // Three equal signs mean the point is on the same side of each edge. Both signs are
        // accepted because the winding is not fixed, and zero counts, so a point on an edge is
        // covered.
        if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
    }
    return false;
}

// The rectangle goes straight into the context, so the numbers in the tests refer to it and not to
// the size the image was created with. The default is 200 x 100 around the origin.
UiMesh Draw(Image& image, Rect rect = {-100, -50, 200, 100}) {
    UiMesh mesh;
    image.Populate(mesh, GraphicContext{rect, 1.0f, Color(1.0f), 1.0f});
    return mesh;
}

}  // namespace

using ImageTest = UiFixture;

TEST_F(ImageTest, RadialFillCoversTheSharePieOfItsRectangle) {
    CanvasParts canvas = MakeCanvas();
    Image& timer = CreateImage(canvas.object, "Countdown", Color(1.0f), {200, 200});
    timer.fillMethod = Image::FillMethod::Radial360;
    const Rect square{-100, -100, 200, 200};
    // A square swept from its top centre covers exactly its share at these amounts.
    for (const float amount : {1.0f, 0.75f, 0.5f, 0.125f}) {
        timer.fillAmount = amount;
        SCOPED_TRACE(amount);
        // The full square is 200 * 200 = 40000. At 0.125 the sweep ends at the upper right corner,
        // giving one triangle of 0.5 * 100 * 100 = 5000, which is an eighth.
        EXPECT_NEAR(CoveredArea(Draw(timer, square)), 40000.0f * amount, 1.0f);
    }
    // Clockwise from the top: a quarter covers the upper right, not the upper left.
    timer.fillAmount = 0.25f;
    const UiMesh quarter = Draw(timer, square);
    EXPECT_TRUE(Covers(quarter, {50, 50}));
    EXPECT_FALSE(Covers(quarter, {-50, 50}));
    timer.fillClockwise = false;
    EXPECT_TRUE(Covers(Draw(timer, square), {-50, 50}));
    timer.fillAmount = 0.0f;
    EXPECT_TRUE(Draw(timer, square).Indices().empty()) << "an empty timer draws nothing";
}

TEST_F(ImageTest, RoundedCornersCutTheCornersOnly) {
    CanvasParts canvas = MakeCanvas();
    Image& panel = CreateImage(canvas.object, "Panel", Color(1.0f));
    panel.cornerRadius = 20.0f;
    const UiMesh mesh = Draw(panel);
    // Each corner swaps a 20 x 20 square for a quarter disc, so together they lose (4 - pi) * 400,
    // about 343, leaving about 19657.
    const float expected = 200.0f * 100.0f - (4.0f - std::numbers::pi_v<float>) * 400.0f;
    // The arcs are polygons of about one edge per three pixels: a little short of round.
    EXPECT_NEAR(CoveredArea(mesh), expected, 12.0f);
    // The arc's centre is (-80, 30), about 27 units away and beyond the radius of 20, so this
    // point is cut off. The next one lies on the straight part of the same side.
    EXPECT_FALSE(Covers(mesh, {-99, 49}));
    EXPECT_TRUE(Covers(mesh, {-99, 0}));
    panel.cornerRadius = 500.0f;  // larger than the panel: a capsule
    // The radius is limited to half the shorter side, 50. That leaves a 100 x 100 middle and two
    // half discs, together about 17854.
    EXPECT_NEAR(CoveredArea(Draw(panel)), 100.0f * 100.0f + std::numbers::pi_v<float> * 2500.0f, 30.0f);
}

TEST_F(ImageTest, HorizontalFillShowsTheMatchingPartOfTheSprite) {
    CanvasParts canvas = MakeCanvas();
    Image& bar = CreateImage(canvas.object, "Bar", Color(1.0f));
    bar.sprite = Sprite::Whole(UiTexture::FromPixels(2, 2, std::vector<uint8_t>(16, 255)));
    bar.fillMethod = Image::FillMethod::Horizontal;
    bar.fillAmount = 0.25f;
    const UiMesh mesh = Draw(bar);
    ASSERT_EQ(mesh.Vertices().size(), 4u);
    float maxX = -1e9f, maxU = -1e9f;
    for (const UiVertex& v : mesh.Vertices()) {
        maxX = std::max(maxX, v.position.x);
        maxU = std::max(maxU, v.uv.x);
    }
    // A quarter of 200 from the left edge at -100 ends at -50. The texture coordinate must stop at
    // 0.25 as well; if it reached 1, the whole picture would be squeezed into the bar.
    EXPECT_NEAR(maxX, -50.0f, 1e-3f);
    EXPECT_NEAR(maxU, 0.25f, 1e-5f);
    EXPECT_EQ(mesh.Batches().size(), 1u);
    EXPECT_EQ(mesh.Batches()[0].texture, bar.sprite->texture.get());
}

TEST_F(ImageTest, TransparentOrFadedOutImagesAddNothing) {
    CanvasParts canvas = MakeCanvas();
    Image& overlay = CreateImage(canvas.object, "Overlay", Color(42 / 255.0f, 160 / 255.0f, 191 / 255.0f, 0.0f));
    EXPECT_TRUE(Draw(overlay).Vertices().empty());
    overlay.SetAlpha(1.0f);
    UiMesh mesh;
    // The same mesh is used for both calls, so this one must add nothing or the vertex read below
    // would not be from the second call.
    overlay.Populate(mesh, GraphicContext{{0, 0, 10, 10}, 0.0f, Color(1.0f), 1.0f});
    EXPECT_TRUE(mesh.Vertices().empty()) << "a canvas group at alpha 0";
    overlay.Populate(mesh, GraphicContext{{0, 0, 10, 10}, 0.5f, Color(1.0f), 1.0f});
    ASSERT_FALSE(mesh.Vertices().empty());
    // Alpha is in the top byte: 1.0 * 0.5 * 255 = 127.5, rounded up to 128.
    EXPECT_EQ(mesh.Vertices()[0].color >> 24, 128u) << "the group's alpha multiplies the colour's";
}

TEST_F(ImageTest, DecodesPicturesAndSaysWhenBytesAreNone) {
    std::string error;
    const std::vector<uint8_t> junk = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_EQ(UiTexture::FromEncodedImage(junk, error), nullptr);
    EXPECT_NE(error.find("cannot be decoded"), std::string::npos) << error;
    // A 1 x 1 red BMP.
    const std::vector<uint8_t> bmp = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 1, 0, 0, 0, 1, 0,
                                      0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 255, 0};
    const auto texture = UiTexture::FromEncodedImage(bmp, error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->Width(), 1);
    // BMP stores blue first, so 255 at index 0 shows that the decoder has put red first.
    EXPECT_EQ(texture->Pixels()[0], 255);
    EXPECT_EQ(texture->Pixels()[1], 0);
}
