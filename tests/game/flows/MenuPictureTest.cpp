// The menus as the player sees them: the whole game drawn into an offscreen
// window and read back, for faults that only show in the picture.
#include <GLES3/gl3.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/OffscreenWindowSuite.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The play and resume buttons' green.
const Rgb kButtonGreen{69, 194, 107};

class MenuPictureTest : public OffscreenWindowSuite<MenuFlow> {
protected:
    void BeforeLaunch() override {
        ASSERT_NE(window, nullptr);
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game.eng, engine::Renderer::Mode::Draw);
        uiRenderer = std::make_unique<engine::ui::UiRenderer>(renderer.get());
    }

    void Seconds(float s) { game.Step(static_cast<int>(s * kSecond + 0.5f)); }

    // Reads the frame the last step drew.
    void Capture() {
        width = engine::Application::ScreenWidth();
        height = engine::Application::ScreenHeight();
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // A pixel by screen coordinates, top-left origin.
    Rgb At(int x, int y) const {
        const int px = std::clamp(x, 0, width - 1);
        const int py = std::clamp(height - 1 - y, 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    // Share of the pixels of a box (screen pixels, top-left origin) that are near a colour.
    float ShareNear(int x0, int y0, int x1, int y1, const Rgb& colour, int tolerance) const {
        int near = 0, all = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                ++all;
                near += At(x, y).DistanceTo(colour) <= tolerance;
            }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0.0f;
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> uiRenderer;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

TEST_F(MenuPictureTest, ThePauseMenuShowsItsWholeResumeButton) {
    ASSERT_TRUE(Click("PlayButton"));
    Seconds(0.5f);
    ASSERT_TRUE(Click("PauseButton"));
    Seconds(0.5f);
    std::string why;
    const std::optional<engine::Vector2> centre = engine::ui::LocateButton("ResumeButton", why);
    ASSERT_TRUE(centre) << why;
    Capture();
    // The button is 440 x 210 canvas units, 220 x 105 pixels in this window:
    // most of a box well inside it is its green.
    const int cx = static_cast<int>(centre->x), cy = static_cast<int>(centre->y);
    EXPECT_GT(ShareNear(cx - 90, cy - 40, cx + 90, cy + 40, kButtonGreen, 30), 0.75f);
}

}  // namespace
