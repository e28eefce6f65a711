// A render scale below one: the frame is drawn smaller and stretched over
// the window, so the picture keeps its size and place, with softer edges,
// and the overlay passes draw into the same small frame.
#include <GLES3/gl3.h>

#include "tests/platform/render/SlantedSquareFixture.h"

using namespace engine;

class RenderScaleTest : public SlantedSquareFixture {};

TEST_F(RenderScaleTest, ASmallerFrameIsStretchedOverTheWholeWindow) {
    MakeSlantedSquare();
    const FrameImage full = Draw();
    const GreyTally sharp = CountGreys(full);
    ASSERT_GT(sharp.white, 1000);
    ASSERT_EQ(sharp.between, 0) << "no multisampling: hard edges";

    const struct {
        float scale;
        int samples;
        bool soft;
    } cases[] = {{0.75f, 0, true}, {0.5f, 4, true}, {1.0f, 0, false}, {0.75f, 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        renderer->SetRenderScale(c.scale);
        renderer->SetMultisampling(c.samples);
        const FrameImage image = Draw();
        EXPECT_EQ(image.width, full.width);
        EXPECT_EQ(image.height, full.height);
        EXPECT_EQ(renderer->DrawnWidth(), static_cast<int>(std::lround(full.width * c.scale)));
        EXPECT_EQ(renderer->DrawnHeight(), static_cast<int>(std::lround(full.height * c.scale)));
        const GreyTally t = CountGreys(image);
        // The same square in the same place, its edges softened by the stretch.
        EXPECT_NEAR(t.white + t.between / 2, sharp.white, sharp.white / 10);
        EXPECT_EQ(PixelAt(image, image.width / 2, image.height / 2).g, 255);
        EXPECT_EQ(t.between > 100, c.soft);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(RenderScaleTest, OverlayPassesDrawIntoTheSmallFrame) {
    MakeSlantedSquare();
    renderer->SetRenderScale(0.5f);
    int passWidth = 0, passHeight = 0;
    renderer->AddOverlayPass([&](int w, int h) {
        passWidth = w;
        passHeight = h;
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 20, 20);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    });
    const FrameImage image = Draw();
    EXPECT_EQ(passWidth, renderer->DrawnWidth());
    EXPECT_EQ(passHeight, renderer->DrawnHeight());
    // 20 drawn pixels are 40 on the window: the corner is blue well inside that.
    const Color32 corner = PixelAt(image, 15, image.height - 15);
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(corner.r, 0);
    EXPECT_GT(CountGreys(image).white, 1000) << "the pass's scissor does not clip the stretch";
}
