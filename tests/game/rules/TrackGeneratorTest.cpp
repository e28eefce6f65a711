/*
 * Builds whole tracks from level numbers and fixed seeds and checks the layout rules on the
 * result. A recording source stands in for the game's pools: the generator offers it each piece,
 * and its answer decides whether the piece becomes part of the track. The tests then read the
 * generator's own lists of rows, shape walls and elements, or the source's list where the order of
 * placing matters. As layouts are drawn at random, most rules are tried over many seeds, and exact
 * numbers are expected only where the draws cannot change them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/scenes/main/TrackPieces.h"
#include "gameplay/level/LevelManager.h"
#include "gameplay/track/TrackGenerator.h"
#include "platform/core/Random.h"

namespace {

// Keeps what the generator placed; can refuse a kind, like an empty pool.
struct RecordingSource : TrackPieceSource {
    // Accepted pieces in the order they were offered, which the test of rows behind rows relies
    // on.
    std::vector<TrackPiece> placed;
    // Setting this to WALL refuses every row, like a pool with no rows at all.
    INGAME_OBJECT refused = INGAME_OBJECT::BOMB;
    int refusedRow = -1;  // the one row offered in this place that is refused
    int rowsOffered = 0;
    bool Place(const TrackPiece& piece) override {
        if (piece.kind == refused) return false;
        // Only rows reach the counter, and it moves on whether or not the row is taken. A
        // refusedRow of 25 therefore turns down the 26th row offered, once, and -1 matches none.
        if (piece.kind == INGAME_OBJECT::WALL && rowsOffered++ == refusedRow) return false;
        placed.push_back(piece);
        return true;
    }
    int Count(INGAME_OBJECT kind) const {
        return static_cast<int>(std::count_if(placed.begin(), placed.end(), [&](const TrackPiece& p) {
            return p.kind == kind;
        }));
    }
};

// The generator is constructed from the source and the random numbers, so both must be declared
// above it. The level and its layout use the same random object, which makes one seed repeat the
// whole track.
struct Built {
    RecordingSource source;
    engine::Random random;
    TrackGenerator track{source, random};
    explicit Built(int levelNumber, uint64_t seed = 1) : random(seed) {
        track.Build(LevelManager::MakeLevel(levelNumber, random));
    }
};

bool IsShapeWall(INGAME_OBJECT kind) {
    switch (kind) {
        case INGAME_OBJECT::WALL_ROOM_1: case INGAME_OBJECT::WALL_ROOM_2: case INGAME_OBJECT::WALL_ROOM_3:
        case INGAME_OBJECT::WALL_ROOM_4: case INGAME_OBJECT::WALL_ROOM_5: case INGAME_OBJECT::WALL_ROOM_6:
            return true;
        default: return false;
    }
}

}  // namespace

TEST(TrackGenerator, LevelOneIsSixtyRowsWithCoinsOnlyAndItsGoalAtSixtyFour) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        Built b(1, seed);
        EXPECT_EQ(b.track.wallPositions.size(), 60u);
        EXPECT_TRUE(b.track.roomPositions.empty());
        EXPECT_FLOAT_EQ(b.track.goalPositionZ, 64.0f);
        for (const TrackPiece& p : b.track.elements) EXPECT_EQ(p.kind, INGAME_OBJECT::COIN);
        EXPECT_EQ(b.source.Count(INGAME_OBJECT::GOAL), 1);
        // A lower bound and not an exact count, since a coin that finds no free spot is left out.
        EXPECT_GE(b.track.elements.size(), 5u);
    }
}

TEST(TrackGenerator, LevelTwoWithItsShapeWallEndsAtOneHundredAndFive) {
    int withRoom = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Built b(2, seed);
        // Not every seed yields a shape wall, so those without one are skipped. The count after
        // the loop makes sure that enough were checked: about 15 of 20 are expected, and more than
        // 10 are required.
        if (b.track.roomPositions.size() != 1) continue;
        ++withRoom;
        EXPECT_EQ(b.track.wallPositions.size(), 71u);
        // Level one puts 60 rows before a goal at 64, so the goal lies 4 units beyond the number
        // of unit steps. Here 4 + 71 rows + 30 extra units for the shape wall give 105.
        EXPECT_FLOAT_EQ(b.track.goalPositionZ, 105.0f);
        // The row after the shape wall lies 31 units beyond the one before it.
        const float roomZ = b.track.roomPositions[0].z;
        const auto after = std::find_if(b.track.wallPositions.begin(), b.track.wallPositions.end(),
                                        [&](const engine::Vector3& w) { return w.z > roomZ; });
        ASSERT_NE(after, b.track.wallPositions.end());
        EXPECT_FLOAT_EQ(after->z - (after - 1)->z, 31.0f);
        EXPECT_FLOAT_EQ(roomZ - (after - 1)->z, 3.0f);
    }
    EXPECT_GT(withRoom, 10) << "a level-2 shape wall is placed three times in four";
}

TEST(TrackGenerator, TheWalkStaysInBoundsStepsByHalfUnitsAndTurnsBackAtTheEdge) {
    for (int levelNumber : {1, 30, 100}) {
        for (uint64_t seed = 1; seed <= 30; ++seed) {
            Built b(levelNumber, seed);
            const auto& rows = b.track.wallPositions;
            for (size_t i = 0; i < rows.size(); ++i) {
                ASSERT_GE(rows[i].x, -10.0f);
                ASSERT_LE(rows[i].x, 10.0f);
                if (i <= 10) {
                    ASSERT_EQ(rows[i].x, 0.0f) << "the first eleven rows sit at x = 0";
                }
                // Only rows exactly one unit apart are compared, because a shape wall between two
                // rows leaves a larger gap. Exact comparison of floats works here as these
                // coordinates are whole and half numbers, which a float holds without rounding.
                if (i == 0 || rows[i].z - rows[i - 1].z != 1.0f) continue;
                // Index 10 is the eleventh row and still at the centre, so index 11 is the first
                // that may move.
                ASSERT_EQ(std::fabs(rows[i].x - rows[i - 1].x), i <= 10 ? 0.0f : 0.5f);
                if (rows[i - 1].x == 10.0f) {
                    ASSERT_EQ(rows[i].x, 9.5f);
                }
                if (rows[i - 1].x == -10.0f) {
                    ASSERT_EQ(rows[i].x, -9.5f);
                }
            }
        }
    }
}

TEST(TrackGenerator, TheWalkReachesItsBoundsAndTurnsBack) {
    // A walk started at the bound must step inward whatever it draws.
    RecordingSource source;
    engine::Random random(5);
    TrackGenerator track(source, random);
    // Repeated because each step is drawn: a single call could turn inward by luck even if the
    // bound were not kept.
    for (int i = 0; i < 200; ++i) {
        track.lastWallX = 10.0f;
        track.setLastWallX();
        ASSERT_EQ(track.lastWallX, 9.5f);
        track.lastWallX = -10.0f;
        track.setLastWallX();
        ASSERT_EQ(track.lastWallX, -9.5f);
    }
    int left = 0;
    for (int i = 0; i < 4000; ++i) {
        track.lastWallX = 0.0f;
        track.setLastWallX();
        left += track.lastWallX < 0.0f;
    }
    // With even odds the spread over 4000 draws is about 32, so a margin of 200 fails only on a
    // real bias. The fixed seed also makes the count the same on each run.
    EXPECT_NEAR(left, 2000, 200) << "left and right are equally likely";
}

TEST(TrackGenerator, ElementsAvoidTheFirstTwentyRowsAndTheLastAndKeepFiveUnitsApart) {
    for (int levelNumber : {2, 21, 57, 100}) {
        for (uint64_t seed = 1; seed <= 25; ++seed) {
            Built b(levelNumber, seed);
            const auto& rows = b.track.wallPositions;
            // Index 20 is the twenty-first row, so indices 0 to 19 stay free of elements, and size
            // - 2 leaves out the last row.
            const float firstAllowedZ = rows[20].z, lastAllowedZ = rows[rows.size() - 2].z;
            const auto& spots = b.track.gameElementPositions;
            for (size_t i = 0; i < spots.size(); ++i) {
                ASSERT_GE(spots[i].z, firstAllowedZ);
                ASSERT_LE(spots[i].z, lastAllowedZ);
                ASSERT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const engine::Vector3& r) { return r == spots[i]; }))
                    << "an element stands on a plain row";
                // Each spot is compared with all earlier ones, not just its neighbour, since the
                // spots need not be sorted along the track. Only the distance in z counts.
                for (size_t j = 0; j < i; ++j) ASSERT_GE(std::fabs(spots[i].z - spots[j].z), 5.0f);
            }
        }
    }
}

TEST(TrackGenerator, ElementOffsetsStayWithinTheirRanges) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Built b(100, seed);
        // The two lists run in parallel, element i standing at spot i. The loop indexes both by
        // the same number, so a difference in length has to stop the test here.
        ASSERT_EQ(b.track.elements.size(), b.track.gameElementPositions.size());
        for (size_t i = 0; i < b.track.elements.size(); ++i) {
            const TrackPiece& p = b.track.elements[i];
            const float offset = p.position.x - b.track.gameElementPositions[i].x;
            EXPECT_EQ(p.position.z, b.track.gameElementPositions[i].z);
            // Spikes have a lower limit too: they stand 1.8 to 2.4 units to either side of the
            // gap's centre and never on it. A kind without a range here fails the test, so a new
            // element needs its own case.
            switch (p.kind) {
                case INGAME_OBJECT::COIN: EXPECT_LE(std::fabs(offset), 2.0f); break;
                case INGAME_OBJECT::JUMP:
                case INGAME_OBJECT::SPEED_BURST: EXPECT_LE(std::fabs(offset), 2.25f); break;
                case INGAME_OBJECT::SPIKES:
                    EXPECT_GE(std::fabs(offset), 1.8f);
                    EXPECT_LE(std::fabs(offset), 2.4f);
                    break;
                default: ADD_FAILURE() << IngameObjectName(p.kind);
            }
        }
    }
}

TEST(TrackGenerator, ShapeWallsWaitThirtyFiveStepsAndNeverExceedTheLevelsRooms) {
    for (int levelNumber : {5, 40, 100}) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            Built b(levelNumber, seed);
            const int rooms = static_cast<int>(b.track.roomPositions.size());
            EXPECT_LE(rooms, b.track.level.rooms);
            // A shape wall takes the place of one row in the level's count instead of adding to
            // it: level two's 71 rows and one shape wall make 72.
            EXPECT_EQ(static_cast<int>(b.track.wallPositions.size()) + rooms, b.track.level.walls);
            // Steps between shape walls: rows counted between them.
            int stepsSinceRoom = 0;
            size_t nextRoom = 0;
            for (const engine::Vector3& row : b.track.wallPositions) {
                if (nextRoom < b.track.roomPositions.size() && row.z > b.track.roomPositions[nextRoom].z) {
                    // The shape wall is itself a step, so 34 rows counted before it make it the
                    // 35th. The row that reveals the shape wall is counted after the reset and
                    // belongs to the next stretch.
                    EXPECT_GE(stepsSinceRoom, 34) << "the 35th step at the earliest";
                    stepsSinceRoom = 0;
                    ++nextRoom;
                }
                ++stepsSinceRoom;
            }
            for (INGAME_OBJECT kind : b.track.roomKinds) EXPECT_TRUE(IsShapeWall(kind));
        }
    }
}

TEST(TrackGenerator, PicksEveryShapeWallKind) {
    // Indexed by the kind's number, so the values of the shape wall kinds must stay below 16.
    std::vector<bool> seen(16, false);
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        Built b(100, seed);
        for (INGAME_OBJECT kind : b.track.roomKinds) seen[static_cast<size_t>(kind)] = true;
    }
    for (INGAME_OBJECT kind : {INGAME_OBJECT::WALL_ROOM_1, INGAME_OBJECT::WALL_ROOM_2, INGAME_OBJECT::WALL_ROOM_3,
                               INGAME_OBJECT::WALL_ROOM_4, INGAME_OBJECT::WALL_ROOM_5, INGAME_OBJECT::WALL_ROOM_6})
        EXPECT_TRUE(seen[static_cast<size_t>(kind)]) << IngameObjectName(kind);
}

TEST(TrackGenerator, ACrowdedLevelGivesUpOnElementsItCannotFit) {
    // 60 rows leave 39 usable spots; 5-unit spacing fits at most eight.
    RecordingSource source;
    engine::Random random(9);
    TrackGenerator track(source, random);
    Level crowded = LevelManager::MakeLevel(1, random);
    // The 39 spots are one unit apart, so coins at offsets 0, 5, 10 up to 35 are the most that
    // fit, which is eight. A coin shuts out at most nine spots, its own and four on either side,
    // so two coins still leave at least 21 open and a third has room.
    crowded.coins = 40;
    track.Build(crowded);
    EXPECT_LE(track.elements.size(), 8u);
    EXPECT_GE(track.elements.size(), 3u);
}

TEST(TrackGenerator, AnEmptyPoolLeavesItsPiecesOutButTheLayoutHolds) {
    RecordingSource source;
    source.refused = INGAME_OBJECT::WALL;
    engine::Random random(4);
    TrackGenerator track(source, random);
    track.Build(LevelManager::MakeLevel(1, random));
    // Refused rows are not recorded, yet the walk must still advance past them, or the goal would
    // not stay at 64.
    EXPECT_TRUE(track.wallPositions.empty());
    EXPECT_TRUE(track.elements.empty()) << "no rows, no spots";
    EXPECT_FLOAT_EQ(track.goalPositionZ, 64.0f);
}

// A row counts as right behind a row exactly when the walk's step before it
// put a row one unit ahead; its gap is then never further aside than the
// strip of front face such a row still draws, so nothing it leaves out shows.
TEST(TrackGenerator, ARowIsBehindARowOnlyRightAfterOneAndNeverFurtherAsideThanItsDrawnStrip) {
    struct Case {
        int level;
        uint64_t seed;
        int refusedRow;  // -1: none
    };
    for (const Case& c : {Case{1, 1, -1}, Case{40, 2, -1}, Case{100, 3, -1}, Case{100, 4, 25}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", refused row " + std::to_string(c.refusedRow));
        RecordingSource source;
        source.refusedRow = c.refusedRow;
        engine::Random random(c.seed);
        TrackGenerator track(source, random);
        track.Build(LevelManager::MakeLevel(c.level, random));
        // Points into the list of placed pieces, which no longer grows once Build has returned.
        // Elements and the goal are skipped below, so they never count as the piece ahead of a
        // row.
        const TrackPiece* step = nullptr;  // the walk's piece before, a row or a shape wall
        int behind = 0, whole = 0;
        for (const TrackPiece& p : source.placed) {
            if (p.kind != INGAME_OBJECT::WALL && !IsShapeWall(p.kind)) continue;
            if (p.kind == INGAME_OBJECT::WALL) {
                // Checking the kind alone would not do. After a refused row the last placed piece
                // is still a row, but two units back, and the next row must then be drawn whole.
                const bool rowAhead = step && step->kind == INGAME_OBJECT::WALL && step->position.z == p.position.z - 1.0f;
                EXPECT_EQ(p.behindRow, rowAhead) << "row at z " << p.position.z;
                if (p.behindRow) {
                    EXPECT_LE(std::fabs(p.position.x - step->position.x), TrackLook::rowFrontStrip);
                }
                (p.behindRow ? behind : whole) += 1;
            }
            step = &p;
        }
        EXPECT_GT(behind, 0);
        // Whole rows are the first of the track, one after each shape wall, and one after the
        // refused row if there is one. Three shape walls and a refused row would make five.
        EXPECT_EQ(whole, 1 + static_cast<int>(track.roomPositions.size()) + (c.refusedRow >= 0 ? 1 : 0));
    }
}

// The long level goes first so that leftovers in any list would show in the short one. The second
// build continues the same random sequence, so only results that do not depend on the draws are
// checked.
TEST(TrackGenerator, RebuildingStartsAfresh) {
    RecordingSource source;
    engine::Random random(4);
    TrackGenerator track(source, random);
    track.Build(LevelManager::MakeLevel(100, random));
    track.Build(LevelManager::MakeLevel(1, random));
    EXPECT_EQ(track.wallPositions.size(), 60u);
    EXPECT_TRUE(track.roomPositions.empty());
    EXPECT_FLOAT_EQ(track.goalPositionZ, 64.0f);
}
