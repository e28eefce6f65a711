/*
 * Puts a canvas and an EventSystem in front of simulated touches and checks which button or toggle
 * reacts, how often, and how it looks meanwhile. Each test builds its widgets at known canvas
 * points, converts those points to screen pixels with Screen, and feeds them in through Tap, or
 * through Down, MoveTo and Up when the moments between matter. In the second form a Step must
 * follow before the result is read, since the pointer is handled during a step. Clicks are counted
 * by a Counter attached to the button. LocateButton is checked against the same layout, because it
 * must agree with what a tap would hit.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/ButtonLocator.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Screen pixel of a canvas point on the 540 x 960 screen (0.5 px per unit).
Vector2 Screen(float x, float y) { return {x * 0.5f, 960.0f - y * 0.5f}; }

// The callback holds this counter's address, so the counter must stay where it is and no click may
// arrive once it is gone. The tests keep it as a local and do their tapping within its scope.
struct Counter {
    int clicks = 0;
    void Watch(Button& button) {
        button.onClick.Attach(this, [this] { ++clicks; });
    }
};

}  // namespace

class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() : canvas(MakeCanvas()), events(MakeEvents()) {}

    // A 200 x 200 button centred at canvas point (x, y).
    ButtonParts MakeButton(SceneObject& parent, const char* name, float x, float y) {
        ButtonParts b = CreateButton(parent, name, {200, 200}, Color(1.0f));
        // Anchoring to the parent's lower-left corner makes anchoredPosition equal to the canvas
        // point. Without it the position would count from the parent's centre, where widgets sit
        // by default.
        b.rect.anchorMin = b.rect.anchorMax = Vector2(0.0f);
        b.rect.anchoredPosition = {x, y};
        return b;
    }

    CanvasParts canvas;
    EventSystem& events;
};

TEST_F(EventSystemTest, TapOnAButtonClicksItOnce) {
    Counter counter;
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    counter.Watch(play.button);
    // The button spans x 440 to 640, so this point is inside although it is 20 units off centre,
    // while x 700 below is 60 units past the right edge.
    Tap(Screen(560, 520));
    EXPECT_EQ(counter.clicks, 1);
    Tap(Screen(700, 520));  // beside it
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, ReleaseAwayFromTheButtonOrOffInteractableIsNoClick) {
    Counter counter;
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    counter.Watch(play.button);
    Down(Screen(540, 500));
    Step();
    EXPECT_TRUE(play.button.IsPressed());
    // The finger stays down here, so the press is still going on; only the look is dropped. The
    // release out here must then not count as a click.
    MoveTo(Screen(900, 1500));
    Step();
    EXPECT_FALSE(play.button.IsPressed()) << "the pressed look follows the finger";
    Up(Screen(900, 1500));
    Step();
    EXPECT_EQ(counter.clicks, 0);

    play.button.interactable = false;
    Tap(Screen(540, 500));
    EXPECT_EQ(counter.clicks, 0);
    play.button.interactable = true;
    // The group sits on the canvas object, not on the button, so the lock has to be inherited from
    // an ancestor while the button's own flag is true.
    CanvasGroup& group = canvas.object.AddComponent<CanvasGroup>();
    group.interactable = false;
    Tap(Screen(540, 500));
    EXPECT_EQ(counter.clicks, 0) << "a canvas group that is not interactable locks what is under it";
    group.interactable = true;
    Tap(Screen(540, 500));
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, TheTopmostWidgetTakesTheTap) {
    Counter below, above;
    ButtonParts lower = MakeButton(canvas.object, "Lower", 540, 500);
    // Lower spans x 440 to 640 and Upper 500 to 700, so they share 500 to 640 and the tap at 560
    // lies in both.
    ButtonParts upper = MakeButton(canvas.object, "Upper", 600, 500);  // later sibling: drawn on top
    below.Watch(lower.button);
    above.Watch(upper.button);
    Tap(Screen(560, 500));  // where both overlap
    EXPECT_EQ(above.clicks, 1);
    EXPECT_EQ(below.clicks, 0);
    // A non-interactable button on top still swallows the tap: it is in the way.
    upper.button.interactable = false;
    Tap(Screen(560, 500));
    EXPECT_EQ(below.clicks, 0);
    // A group that lets raycasts through takes it out of the way.
    upper.button.Object().AddComponent<CanvasGroup>().blocksRaycasts = false;
    Tap(Screen(560, 500));
    EXPECT_EQ(below.clicks, 1);
}

TEST_F(EventSystemTest, HigherCanvasWinsUnlessItsInputIsOff) {
    Counter back, front;
    CanvasParts overlay = MakeCanvas(10, "Overlay");
    // Both buttons have the same place and size, so the order of the canvases alone decides who
    // gets the tap.
    ButtonParts low = MakeButton(canvas.object, "Low", 540, 500);
    ButtonParts high = MakeButton(overlay.object, "High", 540, 500);
    back.Watch(low.button);
    front.Watch(high.button);
    Tap(Screen(540, 500));
    EXPECT_EQ(front.clicks, 1);
    // Unlike a button that is not interactable, a canvas with its input off does not block: the
    // same tap now reaches the canvas behind it.
    overlay.canvas.inputEnabled = false;
    Tap(Screen(540, 500));
    EXPECT_EQ(front.clicks, 1);
    EXPECT_EQ(back.clicks, 1);
}

TEST_F(EventSystemTest, SwitchedOffEventSystemIgnoresThePointer) {
    Counter counter;
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    counter.Watch(play.button);
    Down(Screen(540, 500));
    Step();
    events.SetEnabled(false);  // the loading screen does this mid-touch
    // There is no Step in between, so switching off has to drop the press at once. The release
    // that follows finds nothing to click.
    EXPECT_FALSE(play.button.IsPressed());
    Up(Screen(540, 500));
    Step();
    Tap(Screen(540, 500));
    EXPECT_EQ(counter.clicks, 0);
    // One click after switching on again shows that neither the interrupted press nor the ignored
    // tap was kept for later.
    events.SetEnabled(true);
    Tap(Screen(540, 500));
    EXPECT_EQ(counter.clicks, 1);
}

TEST_F(EventSystemTest, TapOnACaptionedButtonClicksItAndMarksThePointerAsOnUi) {
    Counter counter;
    ButtonParts play = CreateButton(canvas.object, "Play", {300, 120}, Color(1.0f), "Play", "A");
    counter.Watch(play.button);
    // CreateButton is used without new anchors, so the button sits at the canvas centre (540,
    // 960). The tap lands on the caption in front of the background and must still reach the
    // button.
    Tap(Screen(540, 960));
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FALSE(EventSystem::PointerIsOnUi(0)) << "released";
    Down(Screen(540, 960));
    Step();
    EXPECT_TRUE(EventSystem::PointerIsOnUi(0));
    Up(Screen(540, 960));
    Step();
    Down(Screen(10, 10));  // bare canvas: gameplay's touch
    Step();
    // The canvas covers this point but no widget does, so a canvas alone must not claim a touch.
    EXPECT_FALSE(EventSystem::PointerIsOnUi(0));
    Up(Screen(10, 10));
    Step();
}

TEST_F(EventSystemTest, LocatorFindsClickableButtonsAndSaysWhyOthersAreNot) {
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    std::string why;
    const std::optional<Vector2> at = LocateButton("Play", why);
    ASSERT_TRUE(at) << why;
    // The locator answers in screen pixels: x is 540 * 0.5 = 270 and y is 960 - 500 * 0.5 = 710,
    // the same sum as in Screen.
    EXPECT_NEAR(at->x, 270.0f, 1e-3f);
    EXPECT_NEAR(at->y, 710.0f, 1e-3f);

    EXPECT_FALSE(LocateButton("Gift", why));
    EXPECT_EQ(why, "no active button named Gift");

    // Each obstacle is undone before the next is set up, so that one reason at a time can apply
    // and the message is unambiguous.
    play.button.interactable = false;
    EXPECT_FALSE(LocateButton("Play", why));
    EXPECT_EQ(why, "the button Play is not interactable");
    play.button.interactable = true;

    // Created after the button, the full-screen image is a later sibling and lies on top of it.
    Image& dimmer = CreateFullScreenImage(canvas.object, "PopupDimmer", Color(0, 0, 0, 0.8f));
    EXPECT_FALSE(LocateButton("Play", why));
    EXPECT_EQ(why, "the button Play is covered by 'PopupDimmer'");
    dimmer.Object().SetActive(false);

    play.button.Object().SetActive(false);
    EXPECT_FALSE(LocateButton("Play", why));
    EXPECT_EQ(why, "no active button named Play");
}

TEST_F(EventSystemTest, DestroyingTheButtonUnderAFingerIsHarmless) {
    Counter counter;
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    counter.Watch(play.button);
    Down(Screen(540, 500));
    Step();
    // The button goes while the event system still has a press on it. The steps and the release
    // below must cope with that, and nothing below may use play, whose parts belonged to the
    // destroyed object.
    SceneObject::Destroy(play.button.Object());
    Step();
    MoveTo(Screen(545, 500));
    Up(Screen(545, 500));
    Step();
    EXPECT_EQ(counter.clicks, 0);
}

TEST_F(EventSystemTest, ToggleFlipsOnTapShowsItsMarkAndReportsEachChange) {
    ToggleParts music = CreateToggle(canvas.object, "MusicToggle", {160, 160}, Color(0.3f), Color(1.0f));
    std::vector<bool> changes;
    music.toggle.onValueChanged.Attach(this, [&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(music.checkmark.Object().ActiveSelf());
    Tap(Screen(540, 960));
    EXPECT_TRUE(music.toggle.IsOn());
    EXPECT_TRUE(music.checkmark.Object().ActiveSelf());
    Tap(Screen(560, 940));  // on its mark
    EXPECT_FALSE(music.toggle.IsOn());
    music.toggle.SetIsOn(true, false);  // set from the save file: no event
    music.toggle.SetIsOn(true);         // no change: no event
    // Only the two taps are in the list; the two SetIsOn calls before this line would add further
    // entries if either raised the event.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    music.toggle.interactable = false;
    Tap(Screen(540, 960));
    EXPECT_TRUE(music.toggle.IsOn());
}

TEST_F(EventSystemTest, PressedLookTintsTheButtonWhileTheFingerIsOnIt) {
    ButtonParts play = MakeButton(canvas.object, "Play", 540, 500);
    Down(Screen(540, 500));
    Step();
    // The exact comparison needs the tint to arrive in full within one step, so a gradual fade
    // would break this test.
    EXPECT_EQ(play.background.stateTint, play.button.colors.pressed);
    Up(Screen(540, 500));
    Step();
    EXPECT_EQ(play.background.stateTint, play.button.colors.normal);
    play.button.interactable = false;
    Step();
    EXPECT_EQ(play.background.stateTint, play.button.colors.disabled);
}
