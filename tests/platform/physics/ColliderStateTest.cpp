/*
 * Checks which contacts are reported when colliders are switched off and on, put elsewhere, or
 * destroyed while contacts are being handled. A test sets up a moving object and boxes, lets steps
 * run and reads the contact log. Physics sweeps a mover along its way since the last step, so the
 * tests must tell a way travelled from a place it was merely put. A step lasts a tenth of a
 * second: speed 43 covers 4.3 units.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

using ColliderState = PhysicsFixture;

TEST_F(ColliderState, ADisabledColliderOrAnInactiveObjectGivesNoContact) {
    SceneObject& ball = Ball();
    BoxCollider& switchedOff = Box({0, 0, 2}, {4, 2, 1});
    SceneObject& row = SceneObject::Create("row");
    Box({0, 0, 4}, {4, 2, 1}, kWallLayer, &row);
    switchedOff.SetEnabled(false);
    // The second box keeps its own collider enabled and is silenced through its parent, the other
    // way a collider can be out of play.
    row.SetActive(false);
    for (float z = 0; z <= 5; z += 0.5f) {
        ball.GetTransform().localPosition.z = z;
        Step(1);
    }
    EXPECT_TRUE(ballLog->entries.empty());
    switchedOff.SetEnabled(true);
    row.SetActive(true);
    // The same way walked back with both boxes on gives two contacts, which shows that they really
    // stood in the ball's path.
    for (float z = 5; z >= 0; z -= 0.5f) {
        ball.GetTransform().localPosition.z = z;
        Step(1);
    }
    EXPECT_EQ(ballLog->entries.size(), 2u);
}

TEST_F(ColliderState, AMovingColliderSwitchedOffMeetsNothing) {
    SceneObject& ball = Ball(10.0f);
    (void)ball;
    Box({0, 0, 3}, {4, 2, 1});
    ballCollider->SetEnabled(false);
    // Speed 10 for 5 steps takes the ball to z 5, beyond the box at 3.
    Step(5);
    EXPECT_TRUE(ballLog->entries.empty());
}

TEST_F(ColliderState, SwitchingBackOnDoesNotSweepTheWayTravelledMeanwhile) {
    SceneObject& ball = Ball();
    Box({0, 0, 3}, {4, 2, 1});
    Step(1);
    ballCollider->SetEnabled(false);  // as during a jump
    // From 0 to 6 lies the box at 3. If the path still began where the collider was last on, the
    // next step would sweep through it.
    ball.GetTransform().localPosition.z = 6.0f;
    Step(1);
    ballCollider->SetEnabled(true);
    Step(2);
    EXPECT_TRUE(ballLog->entries.empty());
}

TEST_F(ColliderState, ClearPathForgetsATeleport) {
    SceneObject& ball = Ball();
    Box({0, 0, 3}, {4, 2, 1});
    ball.GetTransform().localPosition.z = 10.0f;
    // A move of 10 is short enough to be swept, as the last part of this test shows, so only
    // ClearPath prevents a contact with the box at 3.
    ball.GetComponent<RigidBody>()->ClearPath();
    Step(1);
    ball.GetTransform().localPosition.z = 0.0f;  // a continue puts the ball back at the start
    ball.GetComponent<RigidBody>()->ClearPath();
    Step(1);
    EXPECT_TRUE(ballLog->entries.empty());
    ball.GetTransform().localPosition.z = 10.0f;  // travelled, not put
    Step(1);
    EXPECT_EQ(ballLog->entries.size(), 1u);
}

namespace {

// A jump pad: its contact switches the ball's collider off.
struct JumpPad : Component {
    // Switches the other collider off from inside the callback, while the step may still have
    // contacts to report.
    void OnTriggerEnter(Collider& other) override {
        ++contacts;
        other.SetEnabled(false);
    }
    int contacts = 0;
};

// A coin picked up destroys itself.
struct SelfDestroying : Component {
    void OnTriggerEnter(Collider&) override { SceneObject::Destroy(Object()); }
};

}  // namespace

TEST_F(ColliderState, AnEarlierContactOfTheSameStepCanSwitchTheBallOff) {
    Ball(43.0f);  // its first path begins at z = 0, where it was switched on
    BoxCollider& pad = Box({0, 0, 2}, {4, 0.5f, 0.5f}, kCoinLayer);
    JumpPad& jump = pad.Object().AddComponent<JumpPad>();
    BoxCollider& wall = Box({0, 0, 3.5f}, {4, 2, 1});
    ContactLog& wallLog = LogOf(wall);
    Step(1);  // 0 to 4.3: the pad first, then the wall
    EXPECT_EQ(jump.contacts, 1);
    ASSERT_EQ(ballLog->entries.size(), 1u) << "the ball hears of the pad, not of the wall";
    EXPECT_EQ(ballLog->entries[0].other, &pad);
    // The dropped contact must be missing on both sides, so the wall keeps a log of its own.
    EXPECT_TRUE(wallLog.entries.empty());
}

TEST_F(ColliderState, AColliderDestroyedByItsContactIsDroppedSafely) {
    Ball(20.0f);
    BoxCollider& coin = Box({0, 0, 2}, {1, 1, 1}, kCoinLayer);
    coin.Object().AddComponent<SelfDestroying>();
    // This box spans z 2.4 to 2.6 and overlaps the first, which ends at 2.5, so the two contacts
    // lie close together.
    Box({0, 0, 2.5f}, {1, 1, 0.2f}, kCoinLayer).Object().AddComponent<SelfDestroying>();
    Step(3);
    // Only the number of entries is read, since the colliders they point to are gone. The one
    // collider left is the ball's.
    EXPECT_EQ(ballLog->entries.size(), 2u);
    EXPECT_EQ(physics.LastStep().colliders, 1u);
}

// Uses no fixture, because there the physics system would exist before the colliders. Ball and
// wall both stand at the origin and overlap, so one step is enough.
TEST(ColliderRegistry, ASystemMadeLaterFindsTheCollidersAlreadyThere) {
    Engine fresh;
    SceneObject& ball = SceneObject::Create("ball");
    ball.AddComponent<RigidBody>();
    ball.AddComponent<SphereCollider>();
    ContactLog& log = ball.AddComponent<ContactLog>();
    SceneObject::Create("wall").AddComponent<BoxCollider>();
    PhysicsSystem later;
    fresh.Step(0.1);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(ColliderState, AJumpLongerThanTheTeleportDistanceIsNotSwept) {
    // The recycler volume follows the ball back to the start on a continue;
    // sweeping that way would switch off every row between.
    SceneObject& recycler = SceneObject::Create("recycler");
    recycler.GetTransform().localPosition = {0, 0, 100};
    recycler.AddComponent<RigidBody>();
    recycler.AddComponent<BoxCollider>(Vector3(0.0f), Vector3(20, 4, 1));
    ContactLog& log = recycler.AddComponent<ContactLog>();
    for (int i = 0; i < 20; ++i) Box({0, 0, 10.0f + 4.0f * i}, {10, 2, 1});
    Step(1);
    // A jump of 108.5 units, past rows at z 10 to 86.
    recycler.GetTransform().localPosition.z = -8.5f;
    Step(1);
    EXPECT_TRUE(log.entries.empty());
    // With the limit above 108.5 the same way back counts as travel, and all 20 rows are met.
    physics.SetTeleportDistance(200.0f);
    recycler.GetTransform().localPosition.z = 100.0f;
    Step(1);
    EXPECT_EQ(log.entries.size(), 20u);
}
