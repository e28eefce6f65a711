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
#include "platform/ui/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "ui/UIScrollView.h"
#include "ui/UIScrollViewItem.h"
#include "tests/support/OffscreenWindowSuite.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// The menus' button colours.
const Rgb kButtonGreen{69, 194, 107};
const Rgb kGiftPink{250, 30, 86};
const Rgb kSettingsBlue{66, 117, 248};

class MenuPictureTest : public OffscreenWindowSuite<MenuFlow> {
protected:
    void BeforeLaunch() override {
        ASSERT_NE(window, nullptr);
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game.eng, engine::Renderer::Mode::Draw);
        uiRenderer = std::make_unique<engine::ui::UiRenderer>(renderer.get());
    }

    void TearDown() override {
        // The window is the suite's: the next test finds it at its first size.
        if (window->Size().width != kPhone.width || window->Size().height != kPhone.height)
            window->Resize(kPhone.width, kPhone.height);
        MenuFlow::TearDown();
    }

    // As a player dragging the window's corner would; the game hears of it
    // the way the desktop tells it.
    void ResizeWindow(int w, int h) {
        ASSERT_TRUE(window->Resize(w, h));
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        ASSERT_EQ(engine::Application::ScreenWidth(), w);
    }

    void Seconds(float s) { game.Step(static_cast<int>(s * kSecond + 0.5f)); }

    static bool OnScreen(const engine::ui::Rect& r, int w, int h) {
        return r.width > 0 && r.x >= -1 && r.y >= -1 && r.x + r.width <= w + 1 && r.y + r.height <= h + 1;
    }

    static constexpr engine::WindowSize kPhone{540, 960};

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

// The score counts through every figure during a run; a figure met for the
// first time then would be rendered (and its room allocated) mid-run.
TEST_F(MenuPictureTest, TheScoresFiguresArePicturedBeforeARunMeetsThem) {
    engine::ui::Font* display = engine::ui::FontLibrary::Get(engine::ui::FontFace::Display);
    ASSERT_NE(display, nullptr);
    for (const char32_t c : std::u32string_view(U"0123456789+"))
        EXPECT_TRUE(display->HasPicture(c)) << static_cast<char>(c);
}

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

// A window wider than a phone's (a tablet): the menu fits by its height, so
// the title and the buttons at the bottom are drawn whole.
TEST_F(MenuPictureTest, AWideWindowShowsTheWholeTitleAndTheButtonsAtTheBottom) {
    ResizeWindow(768, 1024);
    Seconds(0.5f);
    Capture();
    const engine::ui::Rect title = ScreenRectOf("Title");
    ASSERT_TRUE(OnScreen(title, width, height)) << "the title's box starts at y " << title.y;
    int letters = 0;  // the white of the name
    for (int y = static_cast<int>(title.y); y < title.y + title.height; ++y)
        for (int x = static_cast<int>(title.x); x < title.x + title.width; ++x)
            letters += At(x, y).r > 235 && At(x, y).g > 235 && At(x, y).b > 235;
    EXPECT_GT(letters, 2000);
    const struct {
        const char* name;
        Rgb colour;
    } buttons[] = {{"GiftButton", kGiftPink}, {"SettingsButton", kSettingsBlue}, {"PlayButton", kButtonGreen}};
    for (const auto& b : buttons) {
        const engine::ui::Rect r = ScreenRectOf(b.name);
        ASSERT_TRUE(OnScreen(r, width, height)) << b.name << " ends at y " << r.y + r.height;
        // The square inside the round button, beside its icon or caption.
        const int cx = static_cast<int>(r.x + r.width * 0.5f), cy = static_cast<int>(r.y + r.height * 0.5f);
        const int half = static_cast<int>(std::min(r.width, r.height) * 0.33f);
        EXPECT_GT(ShareNear(cx - half, cy - half, cx + half, cy - half / 2, b.colour, 30), 0.8f) << b.name;
        EXPECT_GT(ShareNear(cx - half, cy + half / 2, cx + half, cy + half, b.colour, 30), 0.8f) << b.name;
    }
}

// A locked ball's price lies on the light track beside the centred ball:
// its figures must stand out from what is around them, light or dark.
TEST_F(MenuPictureTest, ALockedBallsPriceReadsOnTheTrack) {
    Seconds(0.5f);
    UIScrollViewItem* next = (*Ui().inventoryScrollView->scrollviewItems)[1];
    ASSERT_EQ(next->itemButtonLabel->GetText().rfind("100", 0), 0u) << "ball 1 is for sale";
    Capture();
    const engine::ui::Rect r = next->itemButtonLabel->GetRectTransform().ScreenRect();
    ASSERT_TRUE(OnScreen(r, width, height));
    int bright = 0, dark = 0, all = 0;
    for (int y = static_cast<int>(r.y); y < r.y + r.height; ++y)
        for (int x = static_cast<int>(r.x); x < r.x + r.width; ++x) {
            const Rgb p = At(x, y);
            bright += p.r > 220 && p.g > 220 && p.b > 220;
            dark += p.r + p.g + p.b < 450;
            ++all;
        }
    // White figures on a darker ground: both in good measure.
    EXPECT_GT(bright, all / 20) << "figures";
    EXPECT_GT(dark, all / 3) << "ground under the figures";
}

}  // namespace
