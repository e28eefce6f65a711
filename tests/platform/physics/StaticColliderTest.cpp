// Fixed colliders of static objects are looked at only until a step finds
// them where they were; rows switched on and off one at a time join and
// leave the broad phase on their own. Either way every row is met where it
// stands, as pools place them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

// Switches a row on in its Update and puts it in place in its LateUpdate,
// after that frame's physics step.
struct LatePlacer : Component {
    SceneObject* row = nullptr;
    float z = 0.0f;
    void Update() override {
        if (row && !row->ActiveSelf()) row->SetActive(true);
    }
    void LateUpdate() override {
        if (row && row->ActiveSelf()) row->GetTransform().localPosition.z = z;
        row = nullptr;
    }
};

class StaticColliders : public PhysicsFixture {
protected:
    SceneObject& StaticRow(float z) {
        SceneObject& row = SceneObject::Create("row");
        row.isStatic = true;
        row.GetTransform().localPosition.z = z;
        Box({0, 0, 0}, {10, 2, 1}, kWallLayer, &row);
        return row;
    }
};

}  // namespace

TEST_F(StaticColliders, ARowPlacedWhenItComesOnOrLaterThatFrameIsMetWhereItStands) {
    physics.SetCheckStatics(true);
    SceneObject& ball = Ball();
    ball.GetTransform().localPosition.z = 50.0f;
    SceneObject& pooled = StaticRow(0.0f);
    SceneObject& late = StaticRow(0.0f);
    Step(3);
    ASSERT_EQ(physics.SettledCount(), 2u) << "both settled where they were made";
    ASSERT_TRUE(ballLog->entries.empty());

    // Back to the pool, then out again and placed before the next frame.
    pooled.SetActive(false);
    late.SetActive(false);
    Step();
    pooled.SetActive(true);
    pooled.GetTransform().localPosition.z = 50.0f;
    Step();
    ASSERT_EQ(ballLog->entries.size(), 1u);
    EXPECT_EQ(&ballLog->entries[0].other->Object(), &pooled.GetTransform().GetChild(0)->Object());

    // Switched on in an Update and placed in a LateUpdate, after the physics
    // of that frame: met at the next step.
    LatePlacer& placer = SceneObject::Create("placer").AddComponent<LatePlacer>();
    placer.row = &late;
    placer.z = 50.0f;
    Step(2);
    ASSERT_EQ(ballLog->entries.size(), 2u);
    EXPECT_EQ(&ballLog->entries[1].other->Object(), &late.GetTransform().GetChild(0)->Object());
    Step(2);
    EXPECT_EQ(physics.SettledCount(), 2u);
    EXPECT_EQ(physics.StaticsMoved(), 0u);

    // Moving one while it is on breaks the promise, and the check says so.
    late.GetTransform().localPosition.x = 1.0f;
    Step();
    EXPECT_GT(physics.StaticsMoved(), 0u);
}

TEST_F(StaticColliders, RowsSwitchedOffAndOnOneByOneAreAllStillMetOnce) {
    constexpr int kRows = 120;
    std::vector<SceneObject*> rows;
    for (int i = 0; i < kRows; ++i) {
        SceneObject& row = SceneObject::Create("row");
        row.GetTransform().localPosition.z = 10.0f + 2.0f * static_cast<float>(i);
        row.isStatic = i % 2 == 0;  // both kinds of fixed collider
        Box({0, 0, 0}, {10, 2, 1}, kWallLayer, &row);
        rows.push_back(&row);
    }
    Step();
    // Every third row out and back in, in a scrambled order and a few steps
    // apart, some of them put somewhere else meanwhile and then back.
    for (int i = 0; i < kRows; i += 3) rows[static_cast<size_t>(i)]->SetActive(false);
    Step();
    for (int k = 0; k < kRows; ++k) {
        const int i = (k * 37) % kRows;
        if (i % 3 != 0) continue;
        SceneObject& row = *rows[static_cast<size_t>(i)];
        row.GetTransform().localPosition.z += 500.0f;
        row.SetActive(true);
        Step();
        row.SetActive(false);
        row.GetTransform().localPosition.z -= 500.0f;
        row.SetActive(true);
        if (k % 5 == 0) Step();
    }
    Ball(43.0f);
    Step(70);
    std::vector<const Collider*> met;
    for (const ContactLog::Entry& e : ballLog->entries) met.push_back(e.other);
    std::sort(met.begin(), met.end());
    EXPECT_EQ(std::unique(met.begin(), met.end()), met.end()) << "each row once";
    EXPECT_EQ(ballLog->entries.size(), static_cast<size_t>(kRows));
}
