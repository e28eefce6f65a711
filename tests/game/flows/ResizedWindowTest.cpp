// The window changes size under a booted game, as a player dragging its
// corner would: the menus are measured again, flying coins still start
// where the coin is and land on the counter, and a window wider than a
// phone (a tablet, a landscape window) keeps the whole menu on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuFlow.h"
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasConfig.h"

namespace {

// One window size to change to. The name becomes part of the test's name, where the test library
// accepts only letters, digits and underscores, and no two may be alike.
struct Screen {
    const char* name;
    int width, height;
};

// The game is put back to 540 x 960 after each test, and each size departs from that in another
// way: the first is only taller, the second has the same shape (720 / 1280 = 540 / 960 = 0.5625),
// and the last two are wider in proportion.
const Screen kScreens[] = {
    {"TallerPhone", 540, 1200},
    {"BiggerPhone", 720, 1280},
    {"Tablet", 768, 1024},
    {"Landscape", 1280, 720},
};

class ResizedWindowTest : public MenuFlow, public ::testing::WithParamInterface<Screen> {
protected:
    void TearDown() override {
        // The screen size is static and outlives the game, so without this the next test would
        // boot in the window this one left.
        engine::Application::SetScreenSize(540, 960);
        MenuFlow::TearDown();
    }

    // The size is only requested here. The frames after it let the change take effect before a
    // test measures the menus.
    void Resize() {
        engine::Application::RequestScreenSize(GetParam().width, GetParam().height);
        game.Step(2);
    }

    static bool Inside(engine::Vector2 p, const engine::ui::Rect& r) {
        return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
    }

    // Gathers the symbols in flight. Children that are switched off are idle and do not count.
    std::vector<engine::SceneObject*> FlyingSymbols() {
        std::vector<engine::SceneObject*> flying;
        for (engine::Transform* child : Ui().flyingCurrencyGroup->Children())
            if (child->Object().ActiveSelf()) flying.push_back(&child->Object());
        return flying;
    }

    static engine::Vector2 CentreOf(engine::SceneObject& symbol) {
        const engine::ui::Rect r = symbol.GetComponent<engine::ui::RectTransform>()->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
};

TEST_P(ResizedWindowTest, FlyingCoinsStartWhereTheCoinIsAndLandOnTheCounter) {
    ASSERT_TRUE(Click("PlayButton"));
    ASSERT_TRUE(StepUntilState(GAMESTATE::PLAYING, 5 * kSecond));
    Resize();
    const engine::Camera* camera = Ui().gameMainCamera ? Ui().gameMainCamera : engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    // A coin straight ahead of the camera, which shows it on any screen.
    const engine::Transform& eye = camera->GetTransform();
    // A point on the camera's line of sight projects to the same spot at any distance, so the 12
    // units only have to put it in front of the camera.
    const engine::Vector3 coin = eye.Position() + eye.Forward() * 12.0f;
    const engine::Vector3 seen = camera->WorldToScreenPoint(coin);
    ASSERT_TRUE(Inside({seen.x, seen.y}, {0, 0, float(GetParam().width), float(GetParam().height)}))
        << seen.x << ", " << seen.y;
    Ui().CreateIngameFlyingCurrency(coin);
    std::vector<engine::SceneObject*> flying = FlyingSymbols();
    ASSERT_EQ(flying.size(), 2u);
    for (engine::SceneObject* symbol : flying) {
        // Two pixels of tolerance allow for the way from world to screen to canvas and back.
        EXPECT_NEAR(CentreOf(*symbol).x, seen.x, 2.0f);
        EXPECT_NEAR(CentreOf(*symbol).y, seen.y, 2.0f);
    }

    // Follow each symbol to the last frame before it goes back to its pool.
    std::vector<engine::Vector2> last(flying.size());
    // Positions are noted only while a symbol is active, since its place says nothing once it is
    // back in the pool. The limit of two seconds ends the loop even if one never lands.
    for (int frame = 0; frame < 2 * kSecond; ++frame) {
        bool any = false;
        for (size_t i = 0; i < flying.size(); ++i)
            if (flying[i]->ActiveSelf()) {
                last[i] = CentreOf(*flying[i]);
                any = true;
            }
        if (!any) break;
        game.Step();
    }
    // Measured in the resized window, so a flight aimed at the counter's former place would miss
    // it.
    const engine::ui::Rect counter = ScreenRectOf("CurrencyButton");
    for (const engine::Vector2& landed : last)
        EXPECT_TRUE(Inside(landed, counter)) << "landed at " << landed.x << ", " << landed.y << "; the counter spans "
                                             << counter.x << ".." << counter.x + counter.width << " x "
                                             << counter.y << ".." << counter.y + counter.height;
}

TEST_P(ResizedWindowTest, TheMainMenuKeepsItsTitleAndBottomButtonsOnScreen) {
    Resize();
    // The screen with one pixel added on each side, so rounding at the edges does not fail the
    // test: for a width of 540 it runs from -1 to 541.
    const engine::ui::Rect screen{-1.0f, -1.0f, GetParam().width + 2.0f, GetParam().height + 2.0f};
    for (const char* name : {"Title", "PlayButton", "GiftButton", "SettingsButton", "CurrencyButton", "SignInButton"}) {
        ASSERT_NE(FindOnCanvas(name), nullptr) << name;
        const engine::ui::Rect r = ScreenRectOf(name);
        // Two opposite corners are enough, because both rectangles are upright.
        EXPECT_TRUE(Inside({r.x, r.y}, screen) && Inside({r.x + r.width, r.y + r.height}, screen))
            << name << " spans " << r.x << ".." << r.x + r.width << " x " << r.y << ".." << r.y + r.height;
        if (std::string(name) != "Title") {
            EXPECT_TRUE(CanClick(name)) << name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ResizedWindowTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
