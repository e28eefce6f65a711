// The coin counter as the player sees it in the main menu: the amount and
// its coin, drawn through the real menus into an offscreen window.
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "MenuFlow.h"
#include "platform/core/Application.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"
#include "tests/support/OffscreenWindowSuite.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

bool IsCoin(const Rgb& p) { return p.r > 190 && p.g > 110 && p.g < 230 && p.b < 110; }
bool IsFigure(const Rgb& p) { return p.r > 200 && p.g > 200 && p.b > 225; }

class CoinCounterPicture : public OffscreenWindowSuite<MenuFlow> {
protected:
    void BeforeLaunch() override {
        ASSERT_NE(window, nullptr);
        engine::Application::SetScreenSize(window->Size().width, window->Size().height);
        renderer = std::make_unique<engine::Renderer>(game.eng, engine::Renderer::Mode::Draw);
        ui = std::make_unique<engine::ui::UiRenderer>(renderer.get());
    }
    void TearDown() override {
        ui.reset();
        renderer.reset();
        MenuFlow::TearDown();
    }

    void Capture() {
        width = window->Size().width;
        height = window->Size().height;
        pixels.assign(static_cast<size_t>(width) * height * 4, 0);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    // By screen coordinates, top-left origin, as ScreenRect gives them.
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(height - 1 - y, 0, height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Clear pixels between the last figure and the coin, over every row of
    // the label; -1 when either is missing.
    int GapBeforeCoin(const engine::ui::Rect& r) const {
        const int x0 = static_cast<int>(r.x), x1 = static_cast<int>(r.x + r.width);
        const int y0 = static_cast<int>(r.y), y1 = static_cast<int>(r.y + r.height);
        int coinLeft = x1 + 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (IsCoin(At(x, y))) coinLeft = std::min(coinLeft, x);
        int figureRight = -1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x < coinLeft; ++x)
                if (IsFigure(At(x, y))) figureRight = std::max(figureRight, x);
        if (coinLeft > x1 || figureRight < 0) return -1;
        return coinLeft - figureRight - 1;
    }

    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::ui::UiRenderer> ui;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
};

TEST_F(CoinCounterPicture, TheFiguresKeepClearOfTheCoin) {
    engine::ui::Text& label = *Ui().currencyAmountLabel;
    for (const int add : {0, 7, 1227}) {
        SCOPED_TRACE("wallet " + std::to_string(Wallet() + add));
        if (add) Data().AddCurrency(add, Currency::TYPE::COINS, false);
        game.Step(kSecond);
        Capture();
        const engine::ui::Rect r = label.GetRectTransform().ScreenRect();
        const float pixelsPerUnit = static_cast<float>(width) / 1080.0f;
        const float fontPixels = label.Layout().FontSize() * pixelsPerUnit;
        ASSERT_GT(fontPixels, 10.0f);
        const int gap = GapBeforeCoin(r);
        ASSERT_GE(gap, 0) << "no figure or no coin in the counter";
        // A tenth of the font size: the figures' own side bearing is less.
        EXPECT_GE(gap, static_cast<int>(fontPixels * 0.1f)) << "font " << fontPixels << " px";
    }
}

}  // namespace
