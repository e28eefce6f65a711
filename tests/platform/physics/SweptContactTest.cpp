/*
 * Checks that contacts are found along the whole path an object covers in a frame, not just where
 * the frame ends. Tests on the fixture lay out a scene, step it and compare the ball's log with
 * positions worked out by hand: at the default step of 0.1 s, a speed of 43 moves the ball 4.3
 * units a frame. The first Step is frame 1 in the log. The tunnelling test builds a new engine for
 * each case instead of using the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixture.h"

using namespace engine;

using SweptContact = PhysicsFixture;

namespace {

struct Tunnel {
    float speed;
    double frameSeconds;
};

// Frames at which the ball's sphere overlaps a row [rowZ - 0.5, rowZ + 0.5]
// at the end of the frame; the sweep must find the row even when there are none.
int FramesEndingInsideRow(float speed, double frameSeconds, float rowZ, int frames, float radius) {
    int inside = 0;
    for (int f = 1; f <= frames; ++f)
        if (std::abs(speed * static_cast<float>(frameSeconds) * f - rowZ) <= 0.5f + radius) ++inside;
    return inside;
}

}  // namespace

TEST(SweptTunnelling, AFastBallCannotPassThroughAOneUnitRow) {
    // The ball covers 4.3, about 0.72 and about 8.33 units a frame. The row plus the ball's radius
    // on both sides is 2 deep, so the first and last cases can step right over it.
    const Tunnel cases[] = {{43.0f, 0.1}, {43.0f, 1.0 / 60.0}, {25.0f, 1.0 / 3.0}};
    for (const Tunnel& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " u/s at " << c.frameSeconds << " s");
        Engine eng;
        PhysicsSystem physics;
        SceneObject& ball = SceneObject::Create("ball");
        ball.AddComponent<RigidBody>();
        ball.AddComponent<SphereCollider>(Vector3(0.0f), 0.5f);
        ball.AddComponent<Roller>(c.speed);
        ContactLog& log = ball.AddComponent<ContactLog>();
        SceneObject& row = SceneObject::Create("row");
        row.GetTransform().localPosition = {0, 0, 20};
        row.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(10, 2, 1));
        // Enough frames to travel at least 30 units, well past the row: 30 / 4.3 = 6.98 gives 7.
        const int frames = static_cast<int>(std::ceil(30.0 / (c.speed * c.frameSeconds)));
        for (int f = 0; f < frames; ++f) eng.Step(c.frameSeconds);
        ASSERT_EQ(log.entries.size(), 1u);
        EXPECT_EQ(&log.entries[0].other->Object(), &row);
    }
    // Frames end at 4.3, 8.6, 12.9, 17.2 and 21.5, and an overlap needs a distance of at most 1
    // from z = 20, so end positions alone would miss the row.
    EXPECT_EQ(FramesEndingInsideRow(43.0f, 0.1, 20.0f, 10, 0.5f), 0) << "no frame of the first case ends in the row";
}

TEST_F(SweptContact, TheContactComesInTheFrameThatCrossesTheRow) {
    SceneObject& ball = Ball(43.0f);
    (void)ball;
    Box({0, 0, 20}, {10, 2, 1});
    Step(4);  // z = 17.2, the sphere's front at 17.7
    EXPECT_TRUE(ballLog->entries.empty());
    Step(1);  // z = 21.5: passed right through
    ASSERT_EQ(ballLog->entries.size(), 1u);
    EXPECT_EQ(ballLog->entries[0].frame, 5u);
}

TEST_F(SweptContact, TheGapOfARowLetsTheBallThrough) {
    Ball(43.0f);
    Box({-3, 0, 20}, {4, 2, 1});  // x from -5 to -1
    Box({3, 0, 20}, {4, 2, 1});   // x from 1 to 5
    Step(10);
    EXPECT_TRUE(ballLog->entries.empty());
}

TEST_F(SweptContact, EveryRowOfALongTrackIsMetOnceAndOnlyNearbyOnesAreTested) {
    constexpr int kRows = 200;
    for (int i = 0; i < kRows; ++i) Box({0, 0, 10.0f + 2.0f * i}, {10, 2, 1});
    Box({0, -1.5f, 200}, {10, 1, 400}, 11);  // a floor along the whole track, on its own layer
    physics.IgnoreLayerCollision(kPlayerLayer, 11);
    Ball(43.0f);
    size_t mostTested = 0;
    // 100 frames carry the ball to z = 430, beyond the last row at 408.
    for (int f = 0; f < 100; ++f) {
        Step(1);
        mostTested = std::max(mostTested, physics.LastStep().pairsTested);
    }
    EXPECT_EQ(ballLog->entries.size(), static_cast<size_t>(kRows));
    // The swept ball is 4.3 + 1 = 5.3 long. Half a row's depth at each end makes 6.3 units in
    // which a touched row's centre can lie, and centres 2 apart fit there at most four times.
    EXPECT_LE(mostTested, 4u) << "4.3 units of path meet at most three rows";
    EXPECT_EQ(physics.LastStep().colliders, static_cast<size_t>(kRows + 2));
}

TEST_F(SweptContact, OverlapsEnterOnceUntilTheyEnd) {
    SceneObject& ball = Ball();
    Box({0, 0, 5}, {2, 2, 2});
    // The box spans 4 to 6, so with its radius of 0.5 the ball touches it from 3.5 to 6.5. Moving
    // within that range adds nothing; 7.0 ends the overlap, so 5.5 in frame 8 enters anew, and 9.0
    // ends it again before the sweep back in frame 10.
    const float path[] = {0.0f, 4.0f, 4.5f, 5.0f, 5.0f, 6.0f, 7.0f, 5.5f, 9.0f, 2.0f};
    // Inside from 4.0 to 6.0 and again at 5.5; 9.0 to 2.0 sweeps back through it.
    for (const float z : path) {
        ball.GetTransform().localPosition.z = z;
        Step(1);
    }
    ASSERT_EQ(ballLog->entries.size(), 3u);
    EXPECT_EQ(ballLog->entries[0].frame, 2u);
    EXPECT_EQ(ballLog->entries[1].frame, 8u);
    EXPECT_EQ(ballLog->entries[2].frame, 10u);
}

TEST_F(SweptContact, BothSidesAreToldAndSeeEachOthersLayer) {
    Ball(10.0f);
    BoxCollider& coin = Box({0, 0, 3}, {1, 1, 1}, kCoinLayer);
    // The log must be on the coin before stepping. The coin has no RigidBody and is still told of
    // the contact.
    ContactLog& coinLog = LogOf(coin);
    Step(5);
    ASSERT_EQ(ballLog->entries.size(), 1u);
    EXPECT_EQ(ballLog->entries[0].other, &coin);
    EXPECT_EQ(ballLog->entries[0].layer, kCoinLayer);
    EXPECT_EQ(ballLog->entries[0].layerName, "Coin");
    ASSERT_EQ(coinLog.entries.size(), 1u);
    EXPECT_EQ(coinLog.entries[0].other, ballCollider);
    EXPECT_EQ(coinLog.entries[0].layerName, "Player");
}

TEST_F(SweptContact, SpheresMeetSpheresAndMovingBoxes) {
    Ball(20.0f, 0.25f);
    SceneObject& coin = SceneObject::Create("coin");
    coin.layer = kCoinLayer;
    coin.GetTransform().localPosition = {0.6f, 0, 5};
    coin.AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);  // 0.65 reach: within 0.6 of the path
    SceneObject& far = SceneObject::Create("far coin");
    far.GetTransform().localPosition = {0.7f, 0, 8};
    far.AddComponent<SphereCollider>(Vector3(0.0f), 0.4f);  // just out of reach
    // The recycler: a wide box on a body of its own, coming the other way.
    SceneObject& recycler = SceneObject::Create("recycler");
    recycler.GetTransform().localPosition = {0, 0, 30};
    recycler.AddComponent<RigidBody>();
    recycler.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(20, 4, 0.5f));
    recycler.AddComponent<Roller>(-40.0f);
    // The ball reaches the coin in the third frame. The gap to the recycler shrinks by 6 units a
    // frame, and 29.5 / 6 = 4.92, so they meet in the fifth.
    Step(10);
    ASSERT_EQ(ballLog->entries.size(), 2u);
    EXPECT_EQ(&ballLog->entries[0].other->Object(), &coin);
    EXPECT_EQ(&ballLog->entries[1].other->Object(), &recycler);
    EXPECT_EQ(ballLog->entries[1].frame, 5u) << "closing at 60 u/s from 29.5 units apart";
}

TEST_F(SweptContact, IgnoredLayersNeverMeet) {
    Ball(10.0f);
    Box({0, 0, 3}, {2, 2, 2}, kCoinLayer);
    // Set in one order of layers and queried in the other, since the rule holds both ways.
    physics.IgnoreLayerCollision(kCoinLayer, kPlayerLayer);
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(kPlayerLayer, kCoinLayer));
    Step(10);
    EXPECT_TRUE(ballLog->entries.empty());
}

TEST_F(SweptContact, NothingTouchesWhileTimeStandsStillAndTheWholeWayCountsAfter) {
    SceneObject& ball = Ball();
    Box({0, 0, 5}, {2, 1, 0.5f});
    Step(1);
    Time::SetTimeScale(0.0f);
    ball.GetTransform().localPosition.z = 5.0f;  // moved while paused
    Step(3);
    EXPECT_TRUE(ballLog->entries.empty());
    // At z = 9 the ball is clear of the box, which it touches only from 4.25 to 5.75, so the entry
    // has to come from the path and not from the end position.
    ball.GetTransform().localPosition.z = 9.0f;
    Time::SetTimeScale(1.0f);
    Step(1);
    EXPECT_EQ(ballLog->entries.size(), 1u);
}
