// The ball's rules that need no scene: score, steering and the colour drift.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ball/BallScore.h"
#include "gameplay/ball/BallSteering.h"
#include "gameplay/ball/FloorColorCycle.h"

// Each full four units of z earn one point per level, then the bonus and the start score are added
// without being multiplied. At z 40 and level 5 that is 10 steps * 5 = 50, while 3.99 has no full
// step and gives 0.
TEST(BallScore, FortyUnitsAreWorthTenPointsTimesTheLevel) {
    struct Case { float z; int level; int64_t bonus, start, expected; };
    const Case cases[] = {
        {40.0f, 1, 0, 0, 10},
        {40.0f, 5, 0, 0, 50},
        {3.99f, 7, 0, 0, 0},        // less than four units earns nothing yet
        {4.0f, 7, 0, 0, 7},
        {40.0f, 1, 20, 300, 330},   // bonuses and the carried score come on top
        {0.0f, 3, 0, 1234, 1234},   // after a continue the ball starts at the carried score
    };
    for (const Case& c : cases)
        EXPECT_EQ(BallScore::Compute(c.z, c.level, c.bonus, c.start), c.expected) << "z " << c.z << " level " << c.level;
}

TEST(BallScore, VeryHighLevelsDoNotWrapAround) {
    // 1000 / 4 = 250 steps at this level make 500,000,000,000, far beyond 32 bits. The product has
    // to be formed in 64 bits, since widening it afterwards would keep the wrapped value.
    const int level = 2'000'000'000;
    const int64_t score = BallScore::Compute(1000.0f, level, 0, 0);
    EXPECT_EQ(score, int64_t{250} * level);
    EXPECT_GT(BallScore::Compute(1004.0f, level, 0, 0), score);
}

// Both pad kinds are worth ten per level, so level 37 gives 370.
TEST(BallScore, PadBonusIsTenTimesTheLevel) {
    EXPECT_EQ(BallScore::PadBonus(BallScore::JUMP_SCORE, 1), 10);
    EXPECT_EQ(BallScore::PadBonus(BallScore::BOOST_SCORE, 37), 370);
}

// The argument is width over height, and the result is the share of the width a finger must drag
// for full steering. The change from 0.25 to 0.175 lies somewhere between the shapes 0.63 and
// 0.75.
TEST(BallSteering, TouchRatioDependsOnTheScreenShape) {
    EXPECT_FLOAT_EQ(BallSteering::TouchMaxRatio(540.0f / 960.0f), 0.25f);  // a phone
    EXPECT_FLOAT_EQ(BallSteering::TouchMaxRatio(0.63f), 0.25f);
    EXPECT_FLOAT_EQ(BallSteering::TouchMaxRatio(0.75f), 0.175f);          // a tablet
}

// The drag is divided by width * ratio, limited to -1 to 1 and scaled by 0.65. A drag of 67.5 on a
// width of 540 is half of 135 on a phone and gives 0.325; with ratio 0.175 the full drag is 94.5,
// so the same movement gives about 0.464.
TEST(BallSteering, DragGivesSteeringRelativeToWhereTheFingerWentDown) {
    const float w = 540.0f, phone = 0.25f;
    struct Case { float x0, x1, ratio, expected; };
    const Case cases[] = {
        {100, 100 + 0.30f * w, phone, 0.65f},    // 30 % right on a phone: full steering
        {400, 400 - 0.30f * w, phone, -0.65f},
        {200, 200 + 0.125f * w, phone, 0.325f},  // half of the full drag: half the steering
        {200, 200 + 0.125f * w, 0.175f, 0.65f * 0.125f / 0.175f},
        {250, 250, phone, 0.0f},
        {0, w, phone, 0.65f},                    // never beyond the maximum
    };
    for (const Case& c : cases)
        EXPECT_NEAR(BallSteering::MovementAmount(c.x0, c.x1, w, c.ratio), c.expected, 1e-5f)
            << c.x0 << " -> " << c.x1;
}

// Width and ratio both end up in the divisor, so a zero in either must give no steering rather
// than infinity or NaN.
TEST(BallSteering, ScreenWithoutWidthDoesNotSteer) {
    EXPECT_EQ(BallSteering::MovementAmount(0, 100, 0.0f, 0.25f), 0.0f);
    EXPECT_EQ(BallSteering::MovementAmount(0, 100, 540.0f, 0.0f), 0.0f);
}

// The share moved is 24 * dt, capped at 1. Without the cap the half-second frame would move 12
// times the amount and carry the ball from -2 to -9.8 instead of -2.65.
TEST(BallSteering, BallClosesOnItsTargetWithoutOvershooting) {
    // One 60 Hz frame moves 24/60 of the steering amount.
    EXPECT_NEAR(BallSteering::SteerX(1.0f, 0.65f, 1.0f / 60.0f), 1.0f + 0.65f * 0.4f, 1e-6f);
    // A long hitch moves at most the whole amount.
    EXPECT_NEAR(BallSteering::SteerX(-2.0f, -0.65f, 0.5f), -2.65f, 1e-6f);
}

namespace {

// Red is index 0 and blue index 1, which the index checks below rely on.
FloorColorCycle TwoColours() {
    FloorColorCycle cycle;
    cycle.SetPalette({{1, 0, 0, 1}, {0, 0, 1, 1}});
    return cycle;
}

}  // namespace

TEST(FloorColorCycle, TwoColoursBlendBackAndForthOncePerDuration) {
    FloorColorCycle cycle = TwoColours();
    const float dt = 0.1f;
    // 10 s per blend: after 5 s, halfway from red to blue.
    for (int i = 0; i < 50; ++i) cycle.Advance(dt);
    EXPECT_NEAR(cycle.CurrentColor().r, 0.5f, 0.02f);
    // Makes 101 steps in all, one more than ten seconds needs, so that rounding in the summed 0.1f
    // cannot leave the blend short of its end.
    for (int i = 0; i < 51; ++i) cycle.Advance(dt);
    EXPECT_NEAR(cycle.CurrentColor().b, 1.0f, 0.02f) << "blue after one blend";
    // Then it reverses: the next blend goes back to red.
    int frames = 0;
    // The pair may turn over a frame or so after the blend ends. The loop waits for that, and the
    // limit of 10 keeps a cycle that never turns from hanging the test.
    while (cycle.currentColor1 != 1 && frames < 10) { cycle.Advance(dt); ++frames; }
    EXPECT_EQ(cycle.currentColor2, 0);
    for (int i = 0; i < 102; ++i) cycle.Advance(dt);
    EXPECT_NEAR(cycle.CurrentColor().r, 1.0f, 0.02f) << "red again after the second blend";
    EXPECT_EQ(cycle.currentColor1, 0);
    EXPECT_EQ(cycle.currentColor2, 1);
}

TEST(FloorColorCycle, WalksALongPaletteUpAndDownWithoutJumps) {
    FloorColorCycle cycle;
    cycle.SetPalette({{0, 0, 0, 1}, {0.25f, 0, 0, 1}, {0.5f, 0, 0, 1}, {0.75f, 0, 0, 1}, {1, 0, 0, 1}});
    // Neighbouring reds lie 0.25 apart, so a one-second blend at 0.05 s per frame changes red by
    // at most 0.0125. The limit of 0.0126 below leaves room for rounding only, and a jump at a
    // turn would break it.
    cycle.colorChangeDuration = 1.0f;
    float previous = cycle.CurrentColor().r;
    float highest = 0, lowest = 1;
    for (int i = 0; i < 2000; ++i) {
        const float r = cycle.Advance(0.05f).r;
        EXPECT_LE(std::fabs(r - previous), 0.0126f) << "frame " << i;
        EXPECT_GE(cycle.currentColor1, 0);
        EXPECT_LT(cycle.currentColor1, 5);
        EXPECT_GE(cycle.currentColor2, 0);
        EXPECT_LT(cycle.currentColor2, 5);
        // A cycle that stood still would pass the step and index checks. The extremes show that
        // the walk really reaches both ends of the palette.
        highest = std::max(highest, r);
        lowest = std::min(lowest, r);
        previous = r;
    }
    EXPECT_NEAR(highest, 1.0f, 1e-4f);
    EXPECT_NEAR(lowest, 0.0f, 1e-4f);
}

TEST(FloorColorCycle, FirstPairIsANeighbourInsideThePalette) {
    engine::Random random(11);
    FloorColorCycle cycle;
    // Six equal colours are enough, since only the chosen indices matter here.
    cycle.SetPalette(std::vector<engine::Color>(6, engine::Color(1.0f)));
    bool sawEnds = false;
    for (int i = 0; i < 500; ++i) {
        cycle.ChooseFirstPair(random);
        EXPECT_EQ(std::abs(cycle.currentColor1 - cycle.currentColor2), 1);
        EXPECT_GE(std::min(cycle.currentColor1, cycle.currentColor2), 0);
        EXPECT_LE(std::max(cycle.currentColor1, cycle.currentColor2), 5);
        // Index 0 has a neighbour only above and index 5 only below. Seeing an end chosen shows
        // that these cases were among the 500 draws.
        sawEnds |= cycle.currentColor1 == 0 || cycle.currentColor1 == 5;
    }
    EXPECT_TRUE(sawEnds);
}

// With one colour there is no neighbour to blend to, and 30 seconds run past several blend ends
// where an index could move on. With no palette at all, Advance still has to return an opaque
// colour.
TEST(FloorColorCycle, ShortPalettesHoldTheirColourInsteadOfReadingPastTheEnd) {
    FloorColorCycle one;
    one.SetPalette({{0.2f, 0.3f, 0.4f, 1}});
    engine::Random random(1);
    one.ChooseFirstPair(random);
    for (int i = 0; i < 300; ++i) EXPECT_FLOAT_EQ(one.Advance(0.1f).g, 0.3f);
    FloorColorCycle none;
    EXPECT_FLOAT_EQ(none.Advance(0.1f).a, 1.0f);
}
