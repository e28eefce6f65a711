// The templates' geometry: colliders inside what is drawn, hazards told
// apart from harmless pieces by shape and colour, and, for the built
// tracks of every level, a way through for a ball steered by one finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "app/scenes/main/PieceBuilder.h"
#include "app/scenes/main/TrackPieces.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/track/TrackGenerator.h"
#include "platform/core/Random.h"

namespace {

std::vector<const PieceDesign*> AllPieces() {
    std::vector<const PieceDesign*> pieces = {&RowPiece(),  &FirstWallPiece(),  &GoalPiece(),  &CoinPiece(),
                                            &JumpPiece(), &SpeedBurstPiece(), &SpikesPiece()};
    for (int n = 1; n <= kShapeWallCount; ++n) pieces.push_back(&ShapeWallPiece(n));
    return pieces;
}

// Whether a point (in the part's parent space) lies inside the drawn solid.
bool InsideDrawn(const PartDesign& part, const engine::Vector3& p) {
    const engine::Vector3 d = p - part.position;
    const engine::Vector3 half = part.size * 0.5f;
    const float eps = 1e-4f;
    if (std::fabs(d.y) > half.y + eps) return false;
    switch (part.shape) {
        case PartShape::Box:
        case PartShape::RowBlock:
        case PartShape::Plate: return std::fabs(d.x) <= half.x + eps && std::fabs(d.z) <= half.z + eps;
        case PartShape::Pyramid: {
            const float rise = (d.y + half.y) / part.size.y;  // 0 at the base, 1 at the tip
            const float reach = half.x * (1.0f - rise);
            return std::fabs(d.x) <= reach + eps && std::fabs(d.z) <= reach + eps;
        }
        case PartShape::Cone: {
            const float rise = (d.y + half.y) / part.size.y;
            return std::hypot(d.x, d.z) <= half.x * (1.0f - rise) + eps;
        }
        default: return false;
    }
}

// The track as boxes that end a run, in world x and z.
struct Blocker {
    float x0, x1, z0, z1;
};

void AddPieceBlockers(std::vector<Blocker>& out, const PieceDesign& piece, engine::Vector3 at, bool jumpWallOn = true) {
    for (const PartDesign& part : piece.parts) {
        if (part.collider != PartCollider::Box || !IsFatalLayer(part.layer)) continue;
        if (part.name == "JumpWall" && !jumpWallOn) continue;
        const ColliderBox box = ColliderBoxOf(part);
        const engine::Vector3 centre = at + PiecePosition(piece, part) + (box.center - part.position);
        out.push_back({centre.x - box.size.x * 0.5f, centre.x + box.size.x * 0.5f, centre.z - box.size.z * 0.5f,
                       centre.z + box.size.z * 0.5f});
    }
}

struct RecordingSource : TrackPieceSource {
    bool Place(const TrackPiece&) override { return true; }
};

using Intervals = std::vector<std::pair<float, float>>;

// Whether a ball starting at x = 0 can reach the goal, moving forward at the
// level's speed (a burst at every burst pad, as if each were taken) and
// sideways at most lateralSpeed, keeping margin clear of every blocker.
// Lasers count as always firing and jump walls as always there, since the
// player controls neither the cycle nor, for sure, the pad.
struct PassResult {
    bool passed = true;
    float stuckAtZ = 0.0f;
};

PassResult CanPass(const TrackGenerator& track, float lateralSpeed, float margin) {
    std::vector<Blocker> blockers;
    AddPieceBlockers(blockers, FirstWallPiece(), {0.0f, 0.0f, 0.0f});
    for (const engine::Vector3& row : track.wallPositions) AddPieceBlockers(blockers, RowPiece(), row);
    for (size_t i = 0; i < track.roomPositions.size(); ++i) {
        const int number = static_cast<int>(track.roomKinds[i]) == 8 ? 6 : static_cast<int>(track.roomKinds[i]) - 1;
        AddPieceBlockers(blockers, ShapeWallPiece(number), track.roomPositions[i]);
    }
    std::vector<float> burstsZ;
    for (const TrackPiece& p : track.elements) {
        if (p.kind == INGAME_OBJECT::SPIKES) AddPieceBlockers(blockers, SpikesPiece(), p.position);
        if (p.kind == INGAME_OBJECT::JUMP) AddPieceBlockers(blockers, JumpPiece(), p.position, p.jumpWallOn);
        if (p.kind == INGAME_OBJECT::SPEED_BURST) burstsZ.push_back(p.position.z);
    }
    // The ball's centre must keep this far from every box: the box grown by
    // a disc, its corners rounded.
    const float clearance = TrackLook::ballColliderRadius + margin;
    std::sort(blockers.begin(), blockers.end(), [](const Blocker& a, const Blocker& b) { return a.z0 < b.z0; });

    const float dz = 0.1f;
    const float speed = static_cast<float>(track.level.speed);
    Intervals reach = {{0.0f, 0.0f}};
    size_t nextBlocker = 0;
    std::vector<const Blocker*> active;
    // A burst adds 25 units per second, easing out to nothing over 0.6 s.
    float burstSeconds = 1.0f;
    size_t nextBurst = 0;
    std::sort(burstsZ.begin(), burstsZ.end());
    for (float z = 0.0f; z < track.goalPositionZ; z += dz) {
        if (nextBurst < burstsZ.size() && z >= burstsZ[nextBurst]) {
            burstSeconds = 0.0f;
            ++nextBurst;
        }
        const float left = std::max(0.0f, 1.0f - burstSeconds / 0.6f);
        const float forward = speed + 25.0f * left * left;
        burstSeconds += dz / forward;
        const float step = lateralSpeed * dz / forward;
        Intervals grown;
        for (auto [lo, hi] : reach) {
            if (!grown.empty() && lo - step <= grown.back().second) grown.back().second = hi + step;
            else grown.push_back({lo - step, hi + step});
        }
        reach.swap(grown);
        while (nextBlocker < blockers.size() && blockers[nextBlocker].z0 - clearance <= z)
            active.push_back(&blockers[nextBlocker++]);
        std::erase_if(active, [&](const Blocker* b) { return b->z1 + clearance < z; });
        for (const Blocker* b : active) {
            const float outside = std::max({b->z0 - z, z - b->z1, 0.0f});
            if (outside >= clearance) continue;
            const float grow = std::sqrt(clearance * clearance - outside * outside);
            const float x0 = b->x0 - grow, x1 = b->x1 + grow;
            Intervals cut;
            for (auto [lo, hi] : reach) {
                if (hi <= x0 || lo >= x1) {
                    cut.push_back({lo, hi});
                    continue;
                }
                if (lo < x0) cut.push_back({lo, x0});
                if (hi > x1) cut.push_back({x1, hi});
            }
            reach.swap(cut);
        }
        if (reach.empty()) return {false, z};
    }
    return {};
}

}  // namespace

TEST(TrackPieces, EveryColliderLiesInsideWhatIsDrawn) {
    for (const PieceDesign* piece : AllPieces()) {
        for (const PartDesign& part : piece->parts) {
            SCOPED_TRACE(std::string(piece->name) + "/" + std::string(part.name));
            if (part.collider == PartCollider::Sphere) {
                // Only the coin has one: the sphere its spinning disc sweeps.
                EXPECT_EQ(piece->name, "Coin");
                const PartDesign* disc = piece->Find("Disc");
                ASSERT_NE(disc, nullptr);
                EXPECT_LE(part.size.x * part.colliderScale, disc->size.x + 1e-4f);
                continue;
            }
            if (part.collider != PartCollider::Box) continue;
            if (part.shape == PartShape::Empty) {
                // Only the unseen trigger at a room's end, which nothing touches but the recycler.
                EXPECT_EQ(part.layer, "WallShapeTrigger");
                continue;
            }
            const ColliderBox box = ColliderBoxOf(part);
            for (int corner = 0; corner < 8; ++corner) {
                const engine::Vector3 sign(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                           corner & 4 ? 1.0f : -1.0f);
                EXPECT_TRUE(InsideDrawn(part, box.center + sign * box.size * 0.5f)) << "corner " << corner;
            }
        }
    }
}

// A row's walls draw their front faces only at the ends, a strip of
// TrackLook::rowFrontStrip each; the panel shown where no row stands in
// front is the whole of that face, in the wall's look.
TEST(TrackPieces, ARowsWallsDrawTheEndsOfTheirFrontAndTheirPanelsTheWholeOfIt) {
    const PieceDesign& row = RowPiece();
    for (const char* name : {"Left", "Right"}) {
        SCOPED_TRACE(name);
        const PartDesign* wall = row.Find(name);
        const PartDesign* panel = row.Find(std::string(name) + "Front");
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(wall->shape, PartShape::RowBlock);
        EXPECT_EQ(panel->shape, PartShape::Panel);
        EXPECT_EQ(panel->collider, PartCollider::None);
        EXPECT_EQ(panel->material, wall->material);
        EXPECT_EQ(panel->layer, wall->layer);
        EXPECT_FLOAT_EQ(panel->position.x, wall->position.x);
        EXPECT_FLOAT_EQ(panel->position.y, wall->position.y);
        EXPECT_FLOAT_EQ(panel->position.z, wall->position.z - wall->size.z * 0.5f);
        EXPECT_FLOAT_EQ(panel->size.x, wall->size.x);
        EXPECT_FLOAT_EQ(panel->size.y, wall->size.y);
        EXPECT_FLOAT_EQ(wall->size.x, TrackLook::wallReach);
    }
    // The wall's unit mesh: each face of the box whole but the front, and
    // the front as two strips reaching the ends, in units of the wall.
    const engine::MeshPtr block = UnitMesh(PartShape::RowBlock);
    ASSERT_NE(block, nullptr);
    struct Face {
        engine::Vector3 normal;
        float area = 0.0f;
    };
    std::vector<Face> faces = {{{1, 0, 0}}, {{-1, 0, 0}}, {{0, 1, 0}}, {{0, -1, 0}}, {{0, 0, 1}}, {{0, 0, -1}}};
    std::vector<std::pair<float, float>> front;
    for (size_t i = 0; i + 2 < block->indices.size(); i += 3) {
        const engine::Vector3 a = block->vertices[block->indices[i]].position;
        const engine::Vector3 b = block->vertices[block->indices[i + 1]].position;
        const engine::Vector3 c = block->vertices[block->indices[i + 2]].position;
        const engine::Vector3 n = glm::cross(b - a, c - a);
        for (Face& f : faces)
            if (glm::dot(glm::normalize(n), f.normal) > 0.99f) f.area += glm::length(n) * 0.5f;
        if (n.z < 0.0f)
            front.push_back({std::min({a.x, b.x, c.x}) * TrackLook::wallReach,
                             std::max({a.x, b.x, c.x}) * TrackLook::wallReach});
    }
    for (size_t f = 0; f + 1 < faces.size(); ++f) EXPECT_NEAR(faces[f].area, 1.0f, 1e-5f) << "face " << f;
    const float strip = TrackLook::rowFrontStrip;
    EXPECT_NEAR(faces.back().area, 2.0f * strip / TrackLook::wallReach, 1e-5f);
    const float half = TrackLook::wallReach * 0.5f;
    for (const auto& [x0, x1] : front) {
        const bool nearEnd = (x0 >= -half - 1e-3f && x1 <= -half + strip + 1e-3f) ||
                             (x0 >= half - strip - 1e-3f && x1 <= half + 1e-3f);
        EXPECT_TRUE(nearEnd) << "a front triangle over x " << x0 << " to " << x1;
    }
}

TEST(TrackPieces, HazardsAndHarmlessPiecesDifferInShapeAndMaterial) {
    std::set<PartShape> hazardShapes, harmlessShapes;
    std::set<std::string_view> hazardMaterials, harmlessMaterials;
    for (const PieceDesign* piece : AllPieces()) {
        for (const PartDesign& part : piece->parts) {
            if (part.shape == PartShape::Empty || part.material.empty()) continue;
            if (part.collider != PartCollider::None && IsFatalLayer(part.layer)) {
                hazardShapes.insert(part.shape);
                hazardMaterials.insert(part.material);
            }
        }
    }
    for (const PieceDesign* piece : {&CoinPiece(), &JumpPiece(), &SpeedBurstPiece(), &GoalPiece()})
        for (const PartDesign& part : piece->parts) {
            if (IsFatalLayer(part.layer) || part.shape == PartShape::Empty) continue;
            harmlessShapes.insert(part.shape);
            harmlessMaterials.insert(part.material);
        }
    // The goal's banner is a box but stands overhead, beyond the gap.
    harmlessShapes.erase(PartShape::Box);
    for (PartShape s : hazardShapes) EXPECT_FALSE(harmlessShapes.count(s)) << "shape " << static_cast<int>(s);
    for (std::string_view m : hazardMaterials) EXPECT_FALSE(harmlessMaterials.count(m)) << m;
}

TEST(TrackPieces, ElementsFitInsideTheRowGap) {
    // Offsets of the generator plus each element's own half-width.
    const float padHalf = JumpPiece().Find("Pad")->size.x * 0.5f;
    EXPECT_LE(TrackGenerator::padOffsetX + padHalf, TrackLook::gapHalfWidth + 0.1f);
    EXPECT_LE(TrackGenerator::coinOffsetX + CoinPiece().Find("Disc")->size.x * 0.5f, TrackLook::gapHalfWidth);
    // Beside spikes at their nearest the ball keeps a lane wider than itself.
    const float spikeHalf = SpikesPiece().Find("SpikeFront")->size.x * 0.5f;
    const float lane = TrackGenerator::spikesOffsetXMin - spikeHalf + TrackLook::gapHalfWidth;
    EXPECT_GT(lane, 4.0f * TrackLook::ballColliderRadius);
}

TEST(TrackPieces, ShapeWallsFitInThirtyUnitsAndTwoOfThemCarryLasers) {
    int withLasers = 0, withSpikes = 0;
    for (int n = 1; n <= kShapeWallCount; ++n) {
        const PieceDesign& room = ShapeWallPiece(n);
        EXPECT_EQ(room.name, "WallShape" + std::to_string(n));
        bool trigger = false, spikes = false;
        for (const PartDesign& part : room.parts) {
            const engine::Vector3 at = PiecePosition(room, part);
            EXPECT_GE(at.z - part.size.z * 0.5f, TrackLook::roomEntryZ - 1e-4f) << part.name;
            EXPECT_LE(at.z + part.size.z * 0.5f, TrackLook::roomExitZ + 1e-4f) << part.name;
            trigger = trigger || (part.layer == "WallShapeTrigger" && part.parent == "Group");
            spikes = spikes || part.shape == PartShape::Pyramid;
        }
        EXPECT_TRUE(trigger) << "the recycler needs a trigger under the group";
        withLasers += !LasersOf(room).empty();
        withSpikes += spikes;
    }
    EXPECT_GE(withLasers, 2);
    EXPECT_GE(withSpikes, 1);
}

TEST(TrackPieces, EveryLevelLeavesAWayThroughForOneFinger) {
    // Three fifths of the ball's full sideways speed (0.65 x 24 units per
    // second: a drag of a sixth of the screen width), and a tenth of a unit
    // to spare on each side.
    const float lateralSpeed = 0.65f * 24.0f * 0.6f;
    for (int levelNumber = 1; levelNumber <= 100; ++levelNumber) {
        for (uint64_t seed = 1; seed <= 3; ++seed) {
            RecordingSource source;
            engine::Random random(seed * 7919 + static_cast<uint64_t>(levelNumber));
            TrackGenerator track(source, random);
            track.Build(LevelManager::MakeLevel(levelNumber, random));
            const PassResult result = CanPass(track, lateralSpeed, 0.1f);
            ASSERT_TRUE(result.passed) << "level " << levelNumber << " seed " << seed << " blocked at z "
                                       << result.stuckAtZ;
        }
    }
}

TEST(TrackPieces, TheWayThroughCheckFindsABlockedTrack) {
    // A track whose rows jump a whole gap sideways from one to the next
    // cannot be passed; the check must say so.
    RecordingSource source;
    engine::Random random(1);
    TrackGenerator track(source, random);
    track.Build(LevelManager::MakeLevel(1, random));
    for (size_t i = 30; i < track.wallPositions.size(); ++i) track.wallPositions[i].x = (i % 2 ? 8.0f : -8.0f);
    EXPECT_FALSE(CanPass(track, 15.6f, 0.0f).passed);
}
