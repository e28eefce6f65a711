/*
 * Boots the whole game without a window and checks the canvas of its loading screen. The fixture
 * puts screen insets in place before each test launches a game, so the canvas is laid out with
 * them from the start. Both tests step the game until the loading manager is initialized, and only
 * then take the screen from it as its view.
 */
#include <gtest/gtest.h>

#include "HeadlessGame.h"
#include "app/frame/LoadingManager.h"
#include "app/scenes/loading/LoadingScreen.h"
#include "platform/ui/RectTransform.h"
#include "ui/CanvasConfig.h"

namespace {

// The loading canvas measured on a phone with a notch and a home bar.
class LoadingCanvasTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Application::SetSafeArea({60, 0, 40, 10}); }
    // The insets belong to the application, not to one game, so they would carry over into the
    // tests that run next.
    void TearDown() override { engine::Application::SetSafeArea({}); }
};

TEST_F(LoadingCanvasTest, SafeAreaContainerIsInsetByTheScreensInsetsInCanvasUnits) {
    HeadlessGame game;  // 540 x 960: two canvas units a pixel on the 1080-wide canvas
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return LoadingManager::HasInstance() && LoadingManager::Instance().initialized; }));
    auto* screen = dynamic_cast<LoadingScreen*>(LoadingManager::Instance().view);
    ASSERT_NE(screen, nullptr);
    const CanvasConfig& config = *screen->canvasConfig;
    EXPECT_FLOAT_EQ(config.scale, 2.0f);
    EXPECT_TRUE(config.canvasScaleMatchHorizontal);
    ASSERT_NE(config.safeAreaRect, nullptr);
    EXPECT_TRUE(config.safeAreaRect->ActiveSelf()) << "shown once placed";
    const engine::ui::Rect safe = config.safeAreaRect->GetComponent<engine::ui::RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(safe.x, 20.0f);
    // Canvas y grows upwards: the 40-pixel bottom inset gives 80 here, and the 60-pixel top inset
    // takes 120 off 1920 below. The left inset of 10 gives x 20, and the right one is 0.
    EXPECT_FLOAT_EQ(safe.y, 80.0f);
    EXPECT_FLOAT_EQ(safe.x + safe.width, 1080.0f);
    EXPECT_FLOAT_EQ(safe.y + safe.height, 1920.0f - 120.0f);
    // The overlay is outside the container: it still covers the whole screen.
    const engine::ui::Rect overlay = screen->overlay->GetRectTransform().CanvasRect();
    EXPECT_EQ(overlay, (engine::ui::Rect{0, 0, 1080, 1920}));
}

TEST_F(LoadingCanvasTest, TheLoadingScreenStopsTakingTouchesWhenTheMainSceneStartsLoading) {
    HeadlessGame game;
    game.Launch();
    ASSERT_TRUE(game.StepUntil([] { return LoadingManager::HasInstance() && LoadingManager::Instance().initialized; }));
    auto* screen = dynamic_cast<LoadingScreen*>(LoadingManager::Instance().view);
    ASSERT_NE(screen, nullptr);
    engine::ui::EventSystem* events = screen->canvasEventSystem;
    EXPECT_TRUE(events->Enabled());
    ASSERT_TRUE(game.StepUntil([] { return !LoadingManager::Instance().canvasInputEnabled; }));
    // No further step is made after the manager's flag drops, so the event system has to be off by
    // that same frame.
    EXPECT_FALSE(events->Enabled());
}

}  // namespace
