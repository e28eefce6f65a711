/*
 * Checks that a collider's volume in the world follows from its whole chain of parents: place,
 * turn and scale. The tests put colliders on child objects, run the physics and compare the
 * contacts, and in places the volume itself, with positions worked out by hand. The body may sit
 * on a parent, whose movement then carries the child's collider along.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

using namespace engine;

using ColliderTransform = PhysicsFixture;

namespace {

struct Probe {
    Vector3 position;
    bool touches;
};

}  // namespace

TEST_F(ColliderTransform, AChildBoxFollowsItsParentsPlaceTurnAndScale) {
    SceneObject& row = SceneObject::Create("row");
    row.GetTransform().localPosition = {3, 0, 50};
    row.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Scale acts before the turn: the box's x of -0.5 to 0.5 becomes -1 to 1, and the 90 degrees
    // lay it along world z, 49 to 51. Its local z of 0 to 1 turns into world x, 3 to 4.
    row.GetTransform().localScale = {2, 1, 1};
    SceneObject& part = SceneObject::Create("part", &row);
    part.AddComponent<BoxCollider>(Vector3(0, 0, 0.5f), Vector3(1, 1, 1));
    // In the world the part spans x 3..4 and z 49..51.
    const Probe probes[] = {
        {{3.5f, 0, 50.9f}, true}, {{3.5f, 0, 51.3f}, false}, {{3.5f, 0, 48.8f}, true},
        {{2.7f, 0, 50}, false},   {{2.8f, 0, 50}, true},     {{4.2f, 0, 49.5f}, true},
        {{4.3f, 0, 49.5f}, false}, {{3.5f, 0.7f, 50}, true},  {{3.5f, 0.8f, 50}, false},
    };
    for (const Probe& p : probes) {
        SCOPED_TRACE(testing::Message() << p.position.x << ", " << p.position.y << ", " << p.position.z);
        SceneObject& ball = SceneObject::Create("probe");
        ball.GetTransform().localPosition = p.position;
        ball.AddComponent<RigidBody>();
        // With radius 0.25 a probe 0.2 away from a face touches and one 0.3 away does not, which
        // pins each tested face to within 0.1.
        ball.AddComponent<SphereCollider>(Vector3(0.0f), 0.25f);
        ContactLog& log = ball.AddComponent<ContactLog>();
        physics.Simulate();
        EXPECT_EQ(log.entries.size(), p.touches ? 1u : 0u);
        // Probes stand as little as 0.1 apart, so a used one is taken out before the next is
        // placed.
        ball.SetActive(false);
    }
}

TEST_F(ColliderTransform, ASphereUnderAScaledParentGrowsWithItsLargestAxis) {
    SceneObject& group = SceneObject::Create("ballGroup");
    group.GetTransform().localScale = {1, 3, 1};
    group.AddComponent<RigidBody>();
    SceneObject& skin = SceneObject::Create("skin", &group);
    skin.GetTransform().localPosition = {0, 0, 1};  // 1 ahead of the group
    SphereCollider& sphere = skin.AddComponent<SphereCollider>(Vector3(0.0f), 0.5f);
    ContactLog& log = skin.AddComponent<ContactLog>();
    Box({0, 0, 2.2f}, {4, 4, 0.1f});  // 1.2 ahead of the sphere's centre
    physics.Simulate();
    // The largest scale is 3, so 0.5 becomes 1.5. The box's near face is 1.15 from the centre: out
    // of reach for the unscaled radius, within reach of the grown one.
    EXPECT_NEAR(sphere.Volume().radius, 1.5f, 1e-6f);
    EXPECT_EQ(sphere.AttachedBody(), group.GetComponent<RigidBody>()) << "a body moves its children's colliders";
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(ColliderTransform, AMovingParentSweepsItsChildCollider) {
    SceneObject& rig = SceneObject::Create("rig");
    rig.AddComponent<RigidBody>();
    rig.AddComponent<Roller>(43.0f);
    SceneObject& ball = SceneObject::Create("ball", &rig);
    ball.GetTransform().localPosition = {1.5f, 0, 0};
    ball.AddComponent<SphereCollider>(Vector3(0.0f), 0.5f);
    ContactLog& log = ball.AddComponent<ContactLog>();
    Box({1.5f, 0, 20}, {1, 2, 1});
    Box({-1.5f, 0, 20}, {1, 2, 1});  // where the rig itself passes
    // At 4.3 a step the ball stands at z 17.2 and then 21.5, clear of the box at 19.5 to 20.5 both
    // times, so only the sweep can find it.
    Step(10);
    ASSERT_EQ(log.entries.size(), 1u);
    // Tells which box was met: the child's offset of 1.5 must be part of the swept path.
    EXPECT_FLOAT_EQ(log.entries[0].other->Volume().center.x, 1.5f);
}
