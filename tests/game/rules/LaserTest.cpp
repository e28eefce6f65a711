// The laser's cycle: warm-up, firing, cool-down and pause, on game time.
#include <gtest/gtest.h>

#include <vector>

#include "ComponentScene.h"
#include "gameplay/pieces/Laser.h"

namespace {

// A laser on a root object with its beam as a child, both in a small scene. The root stays
// inactive until a test switches it on, and that moment starts the cycle. The laser is declared
// last because AddLaser uses the root and the beam.
struct LaserRig {
    ComponentScene scene;
    engine::SceneObject& root = scene.Make("LaserRoot");
    engine::SceneObject& beam = scene.Make("Beam", &root);
    Laser& laser = AddLaser();

    Laser& AddLaser(float delay = 0.0f) {
        // Switched off first, so the beam and the delay are set before the laser is enabled for
        // the first time.
        root.SetActive(false);
        Laser& l = root.AddComponent<Laser>();
        l.beam = &beam;
        l.startDelay = delay;
        return l;
    }

    // Times (game seconds from now) at which the beam switches on or off.
    std::vector<double> Switches(double seconds) {
        std::vector<double> at;
        const double start = scene.Now();
        // Starting from a hidden beam, the even entries are switch-ons and the odd ones
        // switch-offs. The beam is looked at once per step, so an entry can be about a frame late,
        // which the tolerances in the tests allow for.
        bool shown = beam.ActiveSelf();
        while (scene.Now() - start < seconds) {
            scene.Step();
            if (beam.ActiveSelf() != shown) {
                shown = beam.ActiveSelf();
                at.push_back(scene.Now() - start);
            }
        }
        return at;
    }
};

constexpr double kFrame = 1.0 / 60.0;

}  // namespace

TEST(Laser, CycleTimingMatchesThePhases) {
    EXPECT_NEAR(LaserTiming::kCycleSeconds, 5.45f, 1e-5f);
    EXPECT_NEAR(LaserTiming::kFiringSeconds, 1.6f, 1e-5f);
}

TEST(Laser, BeamFiresOneAndAHalfSecondsAfterEnableForOnePointSixEveryCycle) {
    LaserRig rig;
    rig.root.SetActive(true);
    EXPECT_FALSE(rig.beam.ActiveSelf()) << "hidden when handed out";
    // Twelve seconds hold two full firings: on at 1.5, off at 3.1, on at 1.5 + 5.45 = 6.95 and off
    // at 8.55.
    const std::vector<double> at = rig.Switches(12.0);
    ASSERT_GE(at.size(), 4u);
    EXPECT_NEAR(at[0], 1.5, 2 * kFrame);
    EXPECT_NEAR(at[1] - at[0], 1.6, 2 * kFrame);
    EXPECT_NEAR(at[2] - at[0], 5.45, 3 * kFrame);
    EXPECT_NEAR(at[3] - at[2], 1.6, 2 * kFrame);
}

TEST(Laser, StartDelayPushesTheWholeCycleBack) {
    LaserRig rig;
    // Set while the root is still inactive, so the first cycle already uses it: 0.8 + 1.5 = 2.3
    // seconds to the first beam.
    rig.laser.startDelay = 0.8f;
    rig.root.SetActive(true);
    const std::vector<double> at = rig.Switches(4.0);
    ASSERT_FALSE(at.empty());
    EXPECT_NEAR(at[0], 2.3, 2 * kFrame);
}

TEST(Laser, DisabledMidCycleStopsCleanlyAndStartsAFreshCycle) {
    LaserRig rig;
    rig.root.SetActive(true);
    rig.scene.Step(120);  // two seconds in: firing
    ASSERT_TRUE(rig.beam.ActiveSelf());
    rig.root.SetActive(false);
    // Checked before any step, so the beam has to go dark as part of the switch-off.
    EXPECT_FALSE(rig.beam.ActiveSelf());
    EXPECT_FALSE(rig.laser.beamActive);
    EXPECT_FALSE(rig.laser.beamVisible);
    rig.scene.Step(30);
    rig.root.SetActive(true);
    const std::vector<double> at = rig.Switches(3.0);
    ASSERT_FALSE(at.empty());
    // A cycle resumed at its two-second mark would first switch about 1.1 seconds later, when the
    // old firing ended.
    EXPECT_NEAR(at[0], 1.5, 2 * kFrame) << "a fresh warm-up, not the rest of the old cycle";
}

TEST(Laser, PredictionAgreesWithTheBeamAsItHappens) {
    LaserRig rig;
    rig.laser.startDelay = 0.4f;
    rig.root.SetActive(true);
    rig.scene.Step(7);
    // Ask about every moment of the next nine seconds, then watch them come.
    std::vector<std::pair<double, bool>> predicted;
    // The 90 moments reach past one whole cycle of 5.45 seconds, so each phase is asked about
    // ahead of time. They are stored in rising order, which lets the loop below walk them with a
    // single index.
    for (double t = 0.05; t < 9.0; t += 0.1) predicted.push_back({rig.scene.Now() + t, rig.laser.BeamOnAt(rig.scene.Now() + t)});
    size_t next = 0;
    int mismatches = 0;
    while (next < predicted.size()) {
        rig.scene.Step();
        // Takes each prediction at the first frame that reaches its moment. The 1e-9 keeps
        // rounding from pushing it one frame later.
        while (next < predicted.size() && predicted[next].first <= rig.scene.Now() + 1e-9) {
            const double now = rig.scene.Now();
            // Within a frame of a switch either answer is fair.
            const bool nearSwitch = rig.laser.BeamOnAt(now - 2 * kFrame) != rig.laser.BeamOnAt(now + 2 * kFrame);
            // Compares the answer stored earlier, not a new one, with the beam as it stands now.
            if (!nearSwitch && predicted[next].second != rig.beam.ActiveSelf()) ++mismatches;
            ++next;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
