// A fixed collider keeps its volume between steps; whatever moves it, by
// its own transform, a parent's, a new parent or its shape, must be seen at
// the next step, the way a pooled row is switched on and then put in place.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"

using namespace engine;

namespace {

struct Row {
    SceneObject* row;
    BoxCollider* box;
};

struct CacheCase {
    const char* name;
    Vector3 boxLocal;                           // under the row, which starts at the origin
    std::function<void(Row&, SceneObject& spot)> move;  // brings the box onto the spot at z 50
};

void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }

class FixedColliderCache : public PhysicsFixture, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(FixedColliderCache, AFixedColliderIsMetWhereItWasMovedTo) {
    SceneObject& ball = Ball();
    ball.GetTransform().localPosition = {0, 0, 50};
    SceneObject& spot = SceneObject::Create("spot");
    spot.GetTransform().localPosition = {0, 0, 50};
    SceneObject& rowObject = SceneObject::Create("row");
    Row row{&rowObject, &Box(GetParam().boxLocal, {1, 1, 1}, kWallLayer, &rowObject)};
    Step(3);
    ASSERT_TRUE(ballLog->entries.empty()) << "the box starts away from the ball";

    GetParam().move(row, spot);
    Step();
    ASSERT_EQ(ballLog->entries.size(), 1u);
    EXPECT_EQ(ballLog->entries[0].other, row.box);
    EXPECT_NEAR(row.box->Volume().center.z + row.box->Volume().BoundsHalfSize().z, 50.5f, 1e-4f);
}

const CacheCase kCases[] = {
    {"RowMoved", {0, 0, 0}, [](Row& r, SceneObject&) { r.row->GetTransform().localPosition.z = 50; }},
    {"BoxMovedInItsRow", {0, 0, 0}, [](Row& r, SceneObject&) { r.box->GetTransform().localPosition.z = 50; }},
    {"RowTakenFromThePoolThenPlaced", {0, 0, 0},
     [](Row& r, SceneObject&) {
         r.row->SetActive(false);
         Engine::Get().Step(0.1);
         r.row->SetActive(true);
         r.row->GetTransform().localPosition.z = 50;
     }},
    {"BoxSwitchedOnThenPlaced", {0, 0, 0},
     [](Row& r, SceneObject&) {
         r.box->SetEnabled(false);
         Engine::Get().Step(0.1);
         r.box->SetEnabled(true);
         r.box->GetTransform().localPosition.z = 50;
     }},
    {"RowTurned", {50, 0, 0},
     [](Row& r, SceneObject&) { r.row->GetTransform().SetLocalEulerAngles({0, -90, 0}); }},
    {"BoxGivenANewParent", {0, 0, 0}, [](Row& r, SceneObject& spot) { r.box->Object().SetParent(&spot); }},
    {"BoxGrown", {0, 0, 0}, [](Row& r, SceneObject&) { r.box->size.z = 101; }},
};

INSTANTIATE_TEST_SUITE_P(Moves, FixedColliderCache, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CacheCase>& info) { return std::string(info.param.name); });

}  // namespace
