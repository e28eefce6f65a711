/*
 * Builds canvases in a live scene, draws them with OpenGL and checks colours at chosen canvas
 * points. A test arranges its objects, then Render clears the framebuffer, lets UiRenderer draw
 * and copies the result into pixels, where At and BrightIn look points up in canvas coordinates.
 * These two read only that copy, so a change to the scene shows after another Render. The last
 * test fills pixels itself, because its picture comes from a Renderer running several passes. Draw
 * calls, vertices and canvases are checked through LastStats.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <memory>
#include <vector>

#include "UiFixture.h"
#include "tests/support/OffscreenWindowSuite.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"

using namespace engine;
using namespace engine::ui;

namespace {

struct Pixel {
    int r, g, b;
    // The tolerance applies to each channel by itself and absorbs rounding: a colour part of 0.3
    // is 76.5 of 255 and may come back as 76 or 77.
    bool Near(int R, int G, int B, int tolerance = 8) const {
        return std::abs(r - R) <= tolerance && std::abs(g - G) <= tolerance && std::abs(b - B) <= tolerance;
    }
};

}  // namespace

// Draws canvases into one offscreen GL window shared by the whole suite.
class UiRenderTest : public OffscreenWindowSuite<UiFixture> {
protected:
    // Replaces the 540 x 960 set by the fixture's constructor with the window's real size, so the
    // canvas layout and the pixels read back share one scale. The ASSERT has to come first, since
    // the next lines dereference the window.
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        width = window->Size().width;
        height = window->Size().height;
        Application::SetScreenSize(width, height);
        // With no Renderer given, drawing happens when Render calls Draw directly.
        ui = std::make_unique<UiRenderer>(nullptr);
    }
    // Every test gets its own UiRenderer, so LastStats starts afresh; it is dropped here, before
    // the fixture's scene and engine are destroyed.
    void TearDown() override { ui.reset(); }

    // The arguments are the background colour, black unless given. It returns void because the
    // ASSERT macros need that.
    void Render(float r = 0, float g = 0, float b = 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(ui->Draw(width, height)) << ui->Error();
        // The buffer must have its full size before glReadPixels writes into it: four bytes a
        // pixel. The cast comes first so that the product is computed in size_t rather than int.
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    // The pixel at a canvas point of the 1080 x 1920 canvas (GL rows run bottom-up like canvas y).
    Pixel At(float x, float y) const {
        // One scale taken from the width serves both axes, which holds as long as the window keeps
        // the canvas's 9:16 shape. At 540 pixels wide it is 0.5, so canvas point (340, 960) is
        // pixel (170, 480).
        const float scale = static_cast<float>(width) / 1080.0f;
        // The clamp keeps the index inside the buffer: x = 1080 would give column 540 of 540 and
        // becomes 539. Points beyond the canvas therefore read its edge pixel.
        const int px = std::clamp(static_cast<int>(x * scale), 0, width - 1);
        const int py = std::clamp(static_cast<int>(y * scale), 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // Pixels in a canvas rectangle brighter than the threshold in every channel.
    int BrightIn(const Rect& r, int threshold = 200) const {
        int count = 0;
        // Steps of two canvas units match one pixel at half scale, so the count is at most about a
        // quarter of the rectangle's area: 50,000 for 1000 x 200.
        for (float y = r.y; y < r.y + r.height; y += 2)
            for (float x = r.x; x < r.x + r.width; x += 2) {
                const Pixel p = At(x, y);
                count += p.r > threshold && p.g > threshold && p.b > threshold;
            }
        return count;
    }

    int width = 0, height = 0;
    std::unique_ptr<UiRenderer> ui;
    std::vector<uint8_t> pixels;
};


TEST_F(UiRenderTest, DrawsInHierarchyOrderAndCanvasesBySortOrder) {
    CanvasParts back = MakeCanvas(0, "Back");
    CanvasParts front = MakeCanvas(5, "Front");
    // Creation order is sibling order here: the background comes first and the square is drawn
    // over it.
    CreateFullScreenImage(back.object, "Background", Color(1, 0, 0, 1));
    Image& square = CreateImage(back.object, "Square", Color(0, 0, 1, 1), {400, 400});
    // Moves the square's centre from (540, 960) to (340, 960), the point checked below.
    square.GetRectTransform().anchoredPosition = {-200, 0};
    Image& corner = CreateImage(front.object, "Corner", Color(0, 1, 0, 1), {200, 200});
    corner.GetRectTransform().AnchorAt({1, 1});
    Render();
    EXPECT_TRUE(At(100, 100).Near(255, 0, 0));
    EXPECT_TRUE(At(340, 960).Near(0, 0, 255)) << "a later sibling covers the earlier one";
    EXPECT_TRUE(At(1000, 1850).Near(0, 255, 0)) << "the higher canvas covers the lower";
    EXPECT_EQ(ui->LastStats().canvases, 2);
    // Three images in two canvases give two calls: the two of the back canvas are merged, but not
    // across canvases.
    EXPECT_EQ(ui->LastStats().drawCalls, 2) << "plain colours of a canvas share one draw call";

    square.Object().SetActive(false);
    // Half of green over half of red is 127.5 in both channels, hence 128, 128, 0 with a slightly
    // wider tolerance.
    front.object.AddComponent<CanvasGroup>().alpha = 0.5f;
    Render();
    EXPECT_TRUE(At(340, 960).Near(255, 0, 0));
    EXPECT_TRUE(At(1000, 1850).Near(128, 128, 0, 10)) << "the group's alpha blends it half over the red";
}

TEST_F(UiRenderTest, ButtonsWithCaptionsAndIconsShareOneDrawCall) {
    CanvasParts canvas = MakeCanvas();
    for (int i = 0; i < 6; ++i) {
        ButtonParts b = CreateButton(canvas.object, "Button", {300, 120}, Color(0, 0.6f, 0.3f, 1), "Über", "k");
        // The centres run from y = 360 to y = 1360 in steps of 200. The first button spans 300 to
        // 420, so the point checked at y = 370 lies inside it.
        b.rect.anchoredPosition = {0, -600.0f + i * 200.0f};
    }
    Render();
    EXPECT_EQ(ui->LastStats().drawCalls, 1) << "shapes, letters and icons come from one atlas";
    EXPECT_TRUE(At(540, 360 + 60 - 50).Near(0, 153, 77)) << "the button's own colour";
}

TEST_F(UiRenderTest, TextIsDrawnInsideItsRectangleInItsColour) {
    CanvasParts canvas = MakeCanvas();
    Text& label = CreateText(canvas.object, "Label", "Ärger 100%", 120, Color(1, 1, 1, 1), {1000, 200});
    // The label's centre moves to y = 1360, so its box spans 1260 to 1460.
    label.GetRectTransform().anchoredPosition = {0, 400};
    Render();
    const Rect box = label.GetRectTransform().CanvasRect();
    EXPECT_GT(BrightIn(box), 500) << "the glyphs are there";
    // This strip spans y = 860 to 1160, leaving 100 units between it and the box.
    const Rect below{box.x, box.y - 400, box.width, 300};
    EXPECT_EQ(BrightIn(below), 0) << "and nowhere else";
    // Strokes are solid inside and clean outside: not a blur of the whole box.
    EXPECT_LT(BrightIn(box), static_cast<int>(box.width * box.height / 4 * 0.6f));
}

TEST_F(UiRenderTest, IconLettersDrawPictures) {
    CanvasParts canvas = MakeCanvas();
    Text& play = CreateIcon(canvas.object, "PlayIcon", "A", 300, Color(1.0f), {400, 400});
    // This letter has no picture and has to draw nothing at all. Its box is moved 600 down so that
    // the other icon's pixels can't fall into it.
    Text& missing = CreateIcon(canvas.object, "Unknown", "l", 300, Color(1.0f), {400, 400});
    missing.GetRectTransform().anchoredPosition = {0, -600};
    Render();
    EXPECT_GT(BrightIn(play.GetRectTransform().CanvasRect()), 1000);
    EXPECT_EQ(BrightIn(missing.GetRectTransform().CanvasRect()), 0);
}

TEST_F(UiRenderTest, ScrollAreaClipsItsContent) {
    CanvasParts canvas = MakeCanvas();
    ScrollParts list = CreateScrollArea(canvas.object, "List", {600, 300}, true, {300, 300});
    // Six cells of 300 make up the 1800, three times the viewport's width, so there is content
    // past the edge to cut.
    list.content.sizeDelta = {1800, 300};
    for (int i = 0; i < 6; ++i) CreateImage(list.content.Object(), "Cell", Color(1.0f), {10, 10});
    Render();
    const Rect view = list.viewport.CanvasRect();
    EXPECT_GT(BrightIn(view), 100);
    EXPECT_EQ(BrightIn({view.x + view.width + 20, view.y, 300, view.height}), 0) << "cells past the edge are cut";
}

TEST_F(UiRenderTest, RadialTimerDrawsItsShareAndSpriteTagsTheirPicture) {
    CanvasParts canvas = MakeCanvas();
    Image& timer = CreateImage(canvas.object, "Timer", Color(1.0f), {400, 400});
    timer.fillMethod = Image::FillMethod::Radial360;
    // A quarter of the turn. The three points checked are each 100 units from the centre on both
    // axes, well within the image's half size of 200.
    timer.fillAmount = 0.25f;
    timer.GetRectTransform().anchoredPosition = {0, 500};
    std::vector<uint8_t> gold(16 * 16 * 4);
    for (size_t i = 0; i < gold.size(); i += 4) {
        gold[i] = 255;
        gold[i + 1] = 200;
        gold[i + 2] = 0;
        gold[i + 3] = 255;
    }
    auto coins = std::make_shared<SpriteAsset>();
    // The first sprite added has index 0, which is the number in the tag below.
    coins->Add("coin", Sprite::Whole(UiTexture::FromPixels(16, 16, gold)));
    Text& amount = CreateText(canvas.object, "Amount", "<sprite=0>", 200, Color(1.0f), {400, 300});
    amount.sprites = coins;
    amount.GetRectTransform().anchoredPosition = {0, -300};
    Render();
    // The timer's centre is (540, 1460): clockwise from the top, a quarter is the upper right.
    EXPECT_TRUE(At(640, 1560).Near(255, 255, 255));
    // Upper left and lower right stay background; a full image would cover both.
    EXPECT_TRUE(At(440, 1560).Near(0, 0, 0));
    EXPECT_TRUE(At(640, 1360).Near(0, 0, 0));
    EXPECT_TRUE(At(540, 660).Near(255, 200, 0)) << "the coin picture where the tag stood";
}

// Rounded corners are cut in the pixel stage, for plain colours and
// pictures alike: the corner of the box stays background, the arc's inside
// is filled, and the arc's edge is softened rather than stepped.
TEST_F(UiRenderTest, RoundedCornersAreCutAndTheirEdgesSoftened) {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    const struct {
        const char* name;
        bool picture;
    } cases[] = {{"plain colour", false}, {"picture", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own canvas, switched off at the end of the loop. Otherwise the next
        // case would draw over this panel and count its vertices too.
        CanvasParts canvas = MakeCanvas();
        Image& panel = CreateImage(canvas.object, "Panel", Color(1.0f), {600, 400});
        panel.cornerRadius = 150.0f;
        if (c.picture) panel.sprite = Sprite::Whole(UiTexture::FromPixels(4, 4, white));
        Render();
        // The panel spans (240, 760) to (840, 1160); the lower-left arc's centre is (390, 910).
        EXPECT_TRUE(At(540, 960).Near(255, 255, 255)) << "the middle";
        EXPECT_TRUE(At(245, 960).Near(255, 255, 255)) << "the straight left edge";
        EXPECT_TRUE(At(250, 770).Near(0, 0, 0)) << "the box's corner is cut";
        // On the diagonal the arc is 150 * 0.7071 = 106 units from its centre on each axis. Twelve
        // less or more gives 94 and 118, about 17 units inside and outside the arc.
        const float inside = 150.0f * 0.7071f - 12.0f, outside = 150.0f * 0.7071f + 12.0f;
        EXPECT_TRUE(At(390 - inside, 910 - inside).Near(255, 255, 255)) << "just inside the arc";
        EXPECT_TRUE(At(390 - outside, 910 - outside).Near(0, 0, 0)) << "just outside it";
        // Across the arc at y = 800, where it passes x = 288.
        int soft = 0;
        // The arc is 110 below its centre here, so it passes sqrt(150² - 110²) = 102 to the left,
        // at 390 - 102 = 288. The loop looks 18 units to either side.
        for (float x = 270.0f; x <= 306.0f; x += 2.0f) {
            const Pixel p = At(x, 800);
            // Neither clear background nor full white counts, only a mix of the two.
            soft += p.r > 20 && p.r < 235;
        }
        EXPECT_GE(soft, 1) << "the arc's edge is blended";
        // The corners add no geometry; four vertices are the plain box.
        EXPECT_EQ(ui->LastStats().vertices, 4) << "one quad";
        canvas.object.SetActive(false);
    }
}

TEST_F(UiRenderTest, ExternalTexturesShowWhatWasRenderedIntoThem) {
    // A texture filled by GL as a camera's render target would be: green bottom half, red top.
    GLuint target = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    std::vector<uint8_t> rows(8 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            uint8_t* p = &rows[(y * 8 + x) * 4];
            p[0] = y >= 4 ? 255 : 0;  // GL's row 0 is the bottom
            p[1] = y < 4 ? 255 : 0;
            p[2] = 0;
            p[3] = 255;
        }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // The default minifying filter needs mipmaps. With level 0 alone the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    CanvasParts canvas = MakeCanvas();
    RawImage& view = CreateRawImage(canvas.object, "Carousel3D", {400, 400});
    view.texture = UiTexture::External(target, 8, 8);
    Render();
    EXPECT_TRUE(At(540, 1100).Near(255, 0, 0)) << "upright: the target's top row at the top";
    EXPECT_TRUE(At(540, 820).Near(0, 255, 0));
    // The test created the texture and deletes it after the last draw; the view still holds its
    // name, so nothing may be rendered after this.
    glDeleteTextures(1, &target);
}

TEST_F(UiRenderTest, CanvasesOfHigherRenderOrderDrawOverWhatComesBetween) {
    Renderer renderer(eng, Renderer::Mode::Draw);
    // Draws in two passes, one at the usual UI order and one at 300, with the camera's pass at 200
    // between them. It is declared after the renderer it points to, so it is destroyed first.
    UiRenderer passes(&renderer, {Renderer::kOverlayOrderUi, 300});
    // Stands for a camera of depth 200 that films 3D objects for the menus: it paints the middle of the screen.
    renderer.AddOverlayPass(
        [](int w, int h) {
            glEnable(GL_SCISSOR_TEST);
            // At 540 x 960 this covers canvas points (270, 480) to (810, 1440). The scissor is
            // switched off again below, or the popup pass would be clipped too.
            glScissor(w / 4, h / 4, w / 2, h / 2);
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        },
        200);
    CanvasParts menu = MakeCanvas(0, "Menu");
    CreateFullScreenImage(menu.object, "MenuBackground", Color(1, 0, 0, 1));
    CanvasParts popups = MakeCanvas(0, "Popups");
    // Moves this canvas to the pass at 300; the menu keeps its default and is drawn in the earlier
    // one.
    popups.canvas.renderOrder = 300;
    // The dialog spans (440, 860) to (640, 1060), so (400, 800) shows the camera's blue beside it.
    CreateImage(popups.object, "Dialog", Color(0, 1, 0, 1), {200, 200});
    renderer.RenderFrame();
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    EXPECT_TRUE(At(50, 50).Near(255, 0, 0)) << "the menu canvas outside the camera's picture";
    EXPECT_TRUE(At(400, 800).Near(0, 0, 255)) << "the 3D picture over the menu";
    EXPECT_TRUE(At(540, 960).Near(0, 255, 0)) << "the popup canvas over the 3D picture";
    EXPECT_EQ(passes.LastStats().canvases, 2);
}
