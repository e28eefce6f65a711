#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "app/frame/GameConfig.h"
#include "app/frame/LoadingManager.h"
#include "app/scenes/loading/LoadingScreen.h"
#include "tests/support/OffscreenWindowSuite.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    int DistanceTo(const Rgb& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

const Rgb kBarColor{GameConfig::COLOR_TRANSITION_FULL.r, GameConfig::COLOR_TRANSITION_FULL.g,
                    GameConfig::COLOR_TRANSITION_FULL.b};

// The boot of the real game, with its frames drawn into an offscreen window.
// The window is shared by the suite: opening a GL context costs more than a test.
class LoadingScreenPicture : public OffscreenWindowSuite<> {
protected:
    void SetUp() override {
        ASSERT_NE(window, nullptr);
        game = std::make_unique<HeadlessGame>();
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game->eng, engine::Renderer::Mode::Draw);
        ui = std::make_unique<engine::ui::UiRenderer>(renderer.get());
        game->Launch();
    }
    void TearDown() override {
        ui.reset();
        renderer.reset();
        game.reset();
    }

    // Reads the frame the last step drew.
    void Capture() {
        width = window->Size().width;
        height = window->Size().height;
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // A pixel by screen coordinates (top-left origin), as the widgets' screen rectangles give them.
    Rgb At(float x, float y) const {
        const int px = std::clamp(static_cast<int>(x), 0, width - 1);
        const int py = std::clamp(height - 1 - static_cast<int>(y), 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(py) * width + px) * 4];
        return {p[0], p[1], p[2]};
    }
    int CountIn(const engine::ui::Rect& r, const std::function<bool(const Rgb&)>& wanted) const {
        int count = 0;
        for (float y = r.y; y < r.y + r.height; y += 1)
            for (float x = r.x; x < r.x + r.width; x += 1) count += wanted(At(x, y));
        return count;
    }
    LoadingScreen& Screen() const {
        auto* screen = dynamic_cast<LoadingScreen*>(LoadingManager::Instance().view);
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    std::unique_ptr<HeadlessGame> game;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> ui;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};


TEST_F(LoadingScreenPicture, BarAndLabelAreDrawnWhereTheLayoutPutsThem) {
    LoadingManager& loading = LoadingManager::Instance();
    // Step to a frame that shows a part-filled bar.
    ASSERT_TRUE(game->StepUntil([&] { return loading.progressBarWidth > 1.0f; }));
    ASSERT_LT(loading.progressBarWidth, LoadingManager::progressBarMax) << "the bar is full at once";
    ASSERT_FALSE(loading.overlayVisible);
    ASSERT_EQ(ui->LastStats().canvases, 1) << ui->Error();
    Capture();

    const Rgb background = At(5, 5);
    EXPECT_GT(CountIn({0, 0, static_cast<float>(width), static_cast<float>(height)},
                      [&](const Rgb& p) { return p.DistanceTo(background) > 60; }),
              1000)
        << "not one flat colour";

    // The filled part of the bar in the bar's colour, from its left end to its width.
    LoadingScreen& screen = Screen();
    const engine::ui::Rect bar = screen.progressBar->GetRectTransform().ScreenRect();
    ASSERT_GT(bar.width, 20.0f);
    const float middle = bar.y + bar.height * 0.5f;
    EXPECT_LE(At(bar.x + 8, middle).DistanceTo(kBarColor), 12);
    EXPECT_LE(At(bar.x + bar.width - 8, middle).DistanceTo(kBarColor), 12);
    EXPECT_GT(At(bar.x + bar.width + 6, middle).DistanceTo(kBarColor), 60) << "and not past its width";
    EXPECT_GT(At(bar.x + bar.width * 0.5f, bar.y - 12).DistanceTo(kBarColor), 60) << "nor above it";

    // The label: light glyph pixels inside its rectangle, and its text is the percentage shown.
    const engine::ui::Rect label = screen.progressLabel->GetRectTransform().ScreenRect();
    EXPECT_EQ(screen.progressLabel->GetText(), loading.progressLabel);
    const auto light = [](const Rgb& p) { return p.r > 170 && p.g > 170 && p.b > 170; };
    EXPECT_GT(CountIn(label, light), 40);
    // Between the bar's frame and the label only the background shows.
    const engine::ui::Rect frame = screen.progressBar->GetRectTransform().ParentRect()->ScreenRect();
    const float below = frame.y + frame.height + 1;
    const engine::ui::Rect gap{label.x, below, label.width, label.y - below};
    ASSERT_GT(gap.height, 2.0f);
    EXPECT_EQ(CountIn(gap, light), 0);
}

TEST_F(LoadingScreenPicture, OverlayFadesToTheTransitionColourOverEverything) {
    LoadingManager& loading = LoadingManager::Instance();
    ASSERT_TRUE(game->StepUntil([&] { return loading.overlayVisible && loading.overlayColor.a >= 1.0f; }));
    Capture();
    // The whole screen is the transition colour, the title and the bar included.
    const Rgb full = kBarColor;
    EXPECT_LE(At(width * 0.5f, height * 0.5f).DistanceTo(full), 6);
    EXPECT_LE(At(3, 3).DistanceTo(full), 6);
    const engine::ui::Rect label = Screen().progressLabel->GetRectTransform().ScreenRect();
    EXPECT_EQ(CountIn(label, [&](const Rgb& p) { return p.DistanceTo(full) > 6; }), 0);
}

}  // namespace
