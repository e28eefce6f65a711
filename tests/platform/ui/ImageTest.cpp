/*
 * Checks the triangles an Image adds to a mesh by measuring them on the CPU. Draw fills a new
 * UiMesh through Populate; CoveredArea and Covers then walk its index triples and pass points to
 * Keeps, which repeats the pixel stage's corner cut using barycentric weights. Plain triangles are
 * measured exactly and rounded ones by sampling, so the rounded tests carry wider tolerances. The
 * last test covers picture decoding in UiTexture instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UiFixture.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Barycentric weights of p in the triangle abc (all three in [0, 1] inside it).
Vector3 Weights(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
    // Twice the signed area. Dividing by it cancels the sign, so either winding gives the same
    // weights; a triangle with no area gets three negative weights, which Keeps turns down.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (area == 0.0f) return Vector3(-1.0f);
    const float wb = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
    const float wc = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
    return {1.0f - wb - wc, wb, wc};
}

// Whether the pixel stage keeps p of the triangle: a rounded quad's corners
// are cut by the point's distance from the outline, as the UI shader works it out.
bool Keeps(const UiVertex& a, const UiVertex& b, const UiVertex& c, Vector2 p) {
    const Vector3 w = Weights(a.position, b.position, c.position, p);
    if (w.x < 0 || w.y < 0 || w.z < 0) return false;
    if (a.cornerRadius <= 0.0f) return true;
    // shape.xy is the point's offset from the centre and zw the inner half-size the radius is
    // added to. With zw = (80, 30) and radius 20, offset (99, 49) is (19, 19) outside, about 26.9
    // - 20 = 6.9 beyond the outline, so it is cut; (99, 0) gives 19 - 20 = -1 and is kept.
    const Vector4 shape = a.shape * w.x + b.shape * w.y + c.shape * w.z;
    const Vector2 outside = glm::abs(Vector2(shape)) - Vector2(shape.z, shape.w);
    const float d = glm::length(glm::max(outside, Vector2(0.0f))) + std::min(std::max(outside.x, outside.y), 0.0f) -
                    a.cornerRadius;
    return d <= 0.0f;
}

// The area the mesh covers: its triangles', less what the pixel stage cuts
// from rounded quads (counted on a grid of 0.1 units there).
float CoveredArea(const UiMesh& mesh) {
    float area = 0;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        if (a.cornerRadius <= 0.0f) {
            const Vector2 p = a.position, q = b.position, r = c.position;
            area += 0.5f * std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
            continue;
        }
        constexpr float kStep = 0.1f;
        const Vector2 low = glm::min(a.position, glm::min(b.position, c.position));
        const Vector2 high = glm::max(a.position, glm::max(b.position, c.position));
        int kept = 0;
        // Samples sit in the middle of their 0.1 cells, each worth 0.01 square units. A sample
        // exactly on an edge shared by two triangles counts in both.
        for (float y = low.y + kStep / 2; y < high.y; y += kStep)
            for (float x = low.x + kStep / 2; x < high.x; x += kStep) kept += Keeps(a, b, c, {x, y});
        area += static_cast<float>(kept) * kStep * kStep;
    }
    return area;
}

// Whether a point is covered by one of the mesh's triangles.
bool Covers(const UiMesh& mesh, Vector2 p) {
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        if (Keeps(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]], p)) return true;
    return false;
}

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
        // At 0.125 the sweep covers 45 degrees, a triangle of 100 * 100 / 2 = 5000, which is 40000
        // / 8.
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
    // Each corner loses its 20 x 20 square less a quarter circle, together (4 - pi) * 400, about
    // 343, leaving about 19657 of 20000.
    const float expected = 200.0f * 100.0f - (4.0f - std::numbers::pi_v<float>) * 400.0f;
    EXPECT_NEAR(CoveredArea(mesh), expected, 12.0f);
    EXPECT_FALSE(Covers(mesh, {-99, 49}));
    EXPECT_TRUE(Covers(mesh, {-99, 0}));
    panel.cornerRadius = 500.0f;  // larger than the panel: a capsule
    // The radius in effect is half the shorter side, 50: a 100 x 100 middle and two half circles
    // that make pi * 2500, about 17854 in all.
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
    // The left edge is -100 and a quarter of 200 is 50, so the bar ends at -50. The texture
    // coordinate stops at 0.25 as well: the sprite is cropped, not squeezed.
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
    overlay.Populate(mesh, GraphicContext{{0, 0, 10, 10}, 0.0f, Color(1.0f), 1.0f});
    EXPECT_TRUE(mesh.Vertices().empty()) << "a canvas group at alpha 0";
    // Reuses the mesh, which the faded call above must have left empty.
    overlay.Populate(mesh, GraphicContext{{0, 0, 10, 10}, 0.5f, Color(1.0f), 1.0f});
    ASSERT_FALSE(mesh.Vertices().empty());
    // The top byte of the packed colour is alpha: 0.5 * 255 = 127.5, rounded up to 128.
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
    // BMP keeps blue first, so 255 in the first byte shows that the decoded pixels are in
    // red-first order.
    EXPECT_EQ(texture->Pixels()[0], 255);
    EXPECT_EQ(texture->Pixels()[1], 0);
}
