// Popups, the message overlay and animated elements, driven frame by frame
// on a bare scene: where each animation ends, and what a second request
// while one runs does.
#include <gtest/gtest.h>

#include "ComponentScene.h"
#include "app/frame/GameConfig.h"
#include "platform/ui/UiBuilder.h"
#include "ui/AnimatedUIElement.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace {

namespace ui = engine::ui;

// A canvas with one popup on it, as the main scene builds them.
struct PopupScene : ComponentScene {
    // Members are built in declaration order and each one needs those above it: the root hangs on
    // the canvas, the images and the popup on the root. Keep that order when adding members.
    ui::CanvasParts canvas = ui::CreateCanvas(*eng.Scenes().GetActiveScene(), "Canvas", {1080, 1920}, 0.0f);
    ui::RectTransform& root = ui::CreateUiObject(canvas.object, "Dialog");
    ui::Image& dimmer = ui::CreateFullScreenImage(root.Object(), "Dimmer", GameConfig::COLOR_BLACK_TRANSPARENT);
    ui::Image& window = ui::CreateImage(root.Object(), "Window", engine::Color(1.0f), {600, 400});
    Popup& popup = root.Object().AddComponent<Popup>();

    PopupScene() {
        // The popup does not look for its parts itself in this scene; these pointers must be set
        // before the first Show or Hide.
        popup.popupBackgroundRect = &dimmer.GetRectTransform();
        popup.popupBackgroundImage = &dimmer;
        popup.popupWindowRect = &window.GetRectTransform();
        // Starting switched off lets the tests see that Show itself turns the object on.
        root.Object().SetActive(false);
    }
    engine::Vector3 WindowScale() const { return window.GetTransform().localScale; }
    engine::Vector2 WindowPosition() const { return window.GetRectTransform().anchoredPosition; }
    // Turns seconds into whole frames at 60 per second, rounded to the nearest: 0.267 s is 16.02
    // frames and steps 16, 0.35 s steps 21.
    void Seconds(float s) { Step(static_cast<int>(s * 60.0f + 0.5f)); }
};

// The resting state after any entrance, animated or instant: full dimmer, full size, window
// centred and no animation left running.
void ExpectShown(const PopupScene& s) {
    EXPECT_TRUE(s.root.Object().ActiveSelf());
    EXPECT_FALSE(s.popup.animating);
    EXPECT_FLOAT_EQ(s.dimmer.color.a, GameConfig::COLOR_BLACK_FADE.a);
    EXPECT_EQ(s.WindowScale(), GameConfig::VECTOR3_ONE);
    EXPECT_EQ(s.WindowPosition(), engine::Vector2(0.0f));
}

// The resting state after any exit. The scale stops at near zero, not at zero, and the window's
// position is left open.
void ExpectHidden(const PopupScene& s) {
    EXPECT_FALSE(s.root.Object().ActiveSelf());
    EXPECT_FALSE(s.popup.animating);
    EXPECT_FLOAT_EQ(s.dimmer.color.a, 0.0f);
    EXPECT_EQ(s.WindowScale(), GameConfig::VECTOR3_NEAR_ZERO);
}

}  // namespace

TEST(Popup, OffsetsOfTheNineDirections) {
    const struct {
        DIRECTION direction;
        engine::Vector3 offset;
    } cases[] = {
        {DIRECTION::UP, {0, 1500, 0}},        {DIRECTION::UP_RIGHT, {1500, 1500, 0}},
        {DIRECTION::RIGHT, {1500, 0, 0}},     {DIRECTION::DOWN_RIGHT, {1500, -1500, 0}},
        {DIRECTION::DOWN, {0, -1500, 0}},     {DIRECTION::DOWN_LEFT, {-1500, -1500, 0}},
        {DIRECTION::LEFT, {-1500, 0, 0}},     {DIRECTION::UP_LEFT, {-1500, 1500, 0}},
        {DIRECTION::NONE, {0, 0, 0}},         {DIRECTION::CENTER, {0, 0, 0}},
    };
    // A diagonal carries the full 1500 on both axes, so it is not shortened to the length of a
    // straight one.
    for (const auto& c : cases) EXPECT_EQ(Popup::GetOffsetPosition(c.direction), c.offset);
}

TEST(Popup, ComesUpFromBelowGrowingAndTheDimmerSettlesAfterTheWindow) {
    PopupScene s;
    s.popup.directionIn = DIRECTION::DOWN;
    s.popup.Show(false);
    EXPECT_TRUE(s.root.Object().ActiveSelf());
    EXPECT_TRUE(s.popup.animating);
    // The start pose must be in place as soon as Show returns, before any frame has run; otherwise
    // the window could flash at its old place.
    EXPECT_EQ(s.WindowPosition(), engine::Vector2(0.0f, -1500.0f));
    EXPECT_EQ(s.WindowScale(), GameConfig::VECTOR3_NEAR_ZERO);
    // The window has arrived at 0.25 s; the dimmer is still on its way.
    s.Seconds(0.267f);
    EXPECT_NEAR(s.WindowPosition().y, 0.0f, 1e-3f);
    EXPECT_LT(s.dimmer.color.a, GameConfig::COLOR_BLACK_FADE.a);
    EXPECT_TRUE(s.popup.animating);
    // Three more frames make 19 in all, about 0.317 s, by which time the dimmer must have finished
    // too.
    s.Seconds(0.05f);
    ExpectShown(s);
}

TEST(Popup, HidesToNearZeroAndSwitchesItselfOff) {
    PopupScene s;
    s.popup.Show(true);
    ExpectShown(s);
    s.popup.Hide(false);
    EXPECT_TRUE(s.popup.animating);
    // 21 frames cover the whole exit, dimmer included.
    s.Seconds(0.35f);
    ExpectHidden(s);
}

TEST(Popup, ASecondShowWhileComingInIsDropped) {
    PopupScene s;
    s.popup.Show(false);
    s.Seconds(0.1f);
    // The scale after six frames is the yardstick: a restarted entrance would fall back to near
    // zero and fail the comparison one frame later.
    const engine::Vector3 midway = s.WindowScale();
    s.popup.Show(false);
    s.Step();
    EXPECT_GT(s.WindowScale().x, midway.x);  // carried on, not restarted
    s.Seconds(0.3f);
    ExpectShown(s);
}

TEST(Popup, AHideDuringTheEntranceIsCarriedOutWhenTheEntranceEnds) {
    PopupScene s;
    s.popup.Show(false);
    s.Seconds(0.1f);
    s.popup.Hide(false);
    EXPECT_TRUE(s.popup.HidePending());
    // The popup is still on screen and growing here, but a waiting hide already counts as not
    // shown.
    EXPECT_FALSE(s.popup.IsShownOrShowing());
    // 6 + 15 frames is 0.35 s, past the end of the entrance, so an animation still running now can
    // only be the exit.
    s.Seconds(0.25f);  // the entrance ends and the exit begins
    EXPECT_TRUE(s.popup.animating);
    s.Seconds(0.35f);
    ExpectHidden(s);
}

TEST(Popup, AShowAfterAPendingHideKeepsThePopupUp) {
    PopupScene s;
    s.popup.Show(false);
    s.Seconds(0.1f);
    s.popup.Hide(false);
    s.popup.Show(false);
    // With the first six frames this makes 54, enough for an entrance and a whole exit after it. A
    // hide that was still pending would have switched the popup off by now.
    s.Seconds(0.8f);
    ExpectShown(s);
}

TEST(Popup, AShowWhileLeavingIsDroppedAndAnInstantOneAlwaysGoesThrough) {
    PopupScene s;
    s.popup.Show(true);
    s.popup.Hide(false);
    s.Seconds(0.1f);
    // Unlike a hide during the entrance, a show during the exit is not remembered: the popup stays
    // hidden afterwards.
    s.popup.Show(false);
    s.Seconds(0.35f);
    ExpectHidden(s);
    s.popup.Show(false);
    s.Seconds(0.1f);
    // The instant hide has to stop the running entrance as well as set the end state, or later
    // frames would bring the window back.
    s.popup.Hide(true);
    ExpectHidden(s);
    s.Seconds(0.4f);  // the cancelled entrance never finishes
    ExpectHidden(s);
}

TEST(AnimatedUIElement, PopsFromNearZeroToFullSizeWithTheDefaults) {
    PopupScene s;
    ui::RectTransform& button = ui::CreateUiObject(s.canvas.object, "Button");
    // Activation starts the entrance, so the object stays off until buttonRect is set.
    button.Object().SetActive(false);
    AnimatedUIElement& element = button.Object().AddComponent<AnimatedUIElement>();
    element.buttonRect = &button;
    button.Object().SetActive(true);
    EXPECT_EQ(button.GetTransform().localScale, GameConfig::VECTOR3_NEAR_ZERO);
    s.Seconds(0.267f);
    EXPECT_NEAR(button.GetTransform().localScale.x, 1.0f, 1e-4f);
}

TEST(AnimatedUIElement, SlidesUpByItsOffsetEvenWhileTheGameIsPaused) {
    PopupScene s;
    ui::RectTransform& button = ui::CreateUiObject(s.canvas.object, "Button");
    button.anchoredPosition = {10, 50};
    button.Object().SetActive(false);
    AnimatedUIElement& element = button.Object().AddComponent<AnimatedUIElement>();
    element.buttonRect = &button;
    // Starting at full size leaves the slide as the only movement.
    element.startScaleIn = GameConfig::VECTOR3_ONE;
    element.startPositionOffsetIn = {0, -200, 0};
    // The time scale is global. It is put back to 1 below so that later tests do not run on a
    // stopped clock.
    engine::Time::SetTimeScale(0.0f);
    button.Object().SetActive(true);
    // The start is the rest position plus the offset: 50 - 200 = -150, with x untouched.
    EXPECT_EQ(button.anchoredPosition, engine::Vector2(10, -150));
    s.Seconds(0.3f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_NEAR(button.anchoredPosition.y, 50.0f, 1e-3f);
    EXPECT_EQ(button.GetTransform().localScale, GameConfig::VECTOR3_ONE);
    // Shown again, it comes in again from the same rest position.
    button.Object().SetActive(false);
    button.Object().SetActive(true);
    // Were the rest position read again from a moved button, the offset would add up with each
    // showing.
    EXPECT_EQ(button.anchoredPosition, engine::Vector2(10, -150));
}
