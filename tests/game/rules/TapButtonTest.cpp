// The tap hint: pointing and tapping finger in turn, every 0.75 s while on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ComponentScene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "ui/TapButton.h"

namespace {

struct Shown {
    std::string glyph;
    float size;
    bool operator==(const Shown&) const = default;
};

TEST(TapButton, SwapsFingersEveryThreeQuartersOfASecondAndRestsPointingWhenHidden) {
    ComponentScene scene;
    engine::SceneObject& hint = scene.Make("TapHint");
    engine::ui::Text& label = hint.AddComponent<engine::ui::Text>();
    label.SetText("x");
    TapButton& tap = hint.AddComponent<TapButton>();
    tap.tapIconLabel = &label;
    hint.SetActive(false);
    hint.SetActive(true);
    auto now = [&] { return Shown{label.GetText(), label.GetFontSize()}; };
    EXPECT_EQ(now(), (Shown{"i", 200.0f})) << "points at once";
    std::vector<Shown> seen;
    // Sampled in the middle of each 0.75 s turn.
    scene.Step(22);
    for (int turn = 0; turn < 4; ++turn) {
        seen.push_back(now());
        scene.Step(45);
    }
    EXPECT_EQ(seen, (std::vector<Shown>{{"i", 200.0f}, {"j", 190.0f}, {"i", 200.0f}, {"j", 190.0f}}));
    EXPECT_TRUE(tap.timerActive);
    hint.SetActive(false);
    EXPECT_EQ(now(), (Shown{"i", 200.0f}));
    EXPECT_FALSE(tap.timerActive);
    // Shown again, it starts over rather than running twice.
    hint.SetActive(true);
    scene.Step(22);
    EXPECT_EQ(now(), (Shown{"i", 200.0f}));
    scene.Step(45);
    EXPECT_EQ(now(), (Shown{"j", 190.0f}));
}

}  // namespace
