/*
 * Checks the rules that turn a level number into a Level: fixed sample values, the spike rounding,
 * the cap at level 100, the floor at level 1, the coin range and the JSON text. MakeLevel takes
 * the caller's random source, so each test seeds its own and gets the same draws on every run. The
 * tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gameplay/level/LevelManager.h"
#include "platform/core/Random.h"

namespace {

struct LevelRow {
    // Columns follow this order, so {21, 11, 180, 6, 4, 4, 4} means level 21 has speed 11, 180
    // walls, 6 rooms and 4 each of jumps, boosts and spikes.
    int n, speed, walls, rooms, jumps, boosts, spikes;
};

// The published samples of the level table.
constexpr LevelRow kSamples[] = {
    {1, 8, 60, 0, 0, 0, 0},       {2, 8, 72, 1, 1, 1, 0},      {5, 8, 84, 2, 1, 1, 1},
    {6, 9, 96, 2, 2, 1, 1},       {10, 9, 120, 3, 2, 2, 2},    {21, 11, 180, 6, 4, 4, 4},
    {50, 16, 360, 13, 9, 8, 11},  {60, 18, 420, 16, 11, 9, 14}, {100, 18, 660, 26, 18, 15, 23},
    {101, 18, 660, 26, 18, 15, 23}, {5000, 18, 660, 26, 18, 15, 23},
};

}  // namespace

TEST(LevelTable, MatchesTheSampleRecords) {
    engine::Random random(3);
    for (const LevelRow& row : kSamples) {
        const Level level = LevelManager::MakeLevel(row.n, random);
        SCOPED_TRACE("level " + std::to_string(row.n));
        EXPECT_EQ(level.id, row.n);
        EXPECT_EQ(level.speed, row.speed);
        EXPECT_EQ(level.walls, row.walls);
        EXPECT_EQ(level.rooms, row.rooms);
        EXPECT_EQ(level.jumps, row.jumps);
        EXPECT_EQ(level.boosts, row.boosts);
        EXPECT_EQ(level.spikes, row.spikes);
    }
}

TEST(LevelTable, EveryFourthTwentyFirstLevelGetsOneSpikeFewerThanTheExactQuotient) {
    engine::Random random(3);
    // Level 21 divides by 4.2 to exactly 5 but must give 4, and 84 gives 19 instead of 20. Tidying
    // the formula into exact integer division would break these four levels.
    for (const auto& [n, spikes] : {std::pair{21, 4}, {42, 9}, {63, 14}, {84, 19}}) {
        EXPECT_EQ(LevelManager::MakeLevel(n, random).spikes, spikes) << "level " << n;
        EXPECT_EQ(n * 10 % 42, 0) << "level " << n << " divides exactly by 4.2";
    }
    // Neighbours follow the plain quotient.
    EXPECT_EQ(LevelManager::MakeLevel(22, random).spikes, 5);
    // 43 / 4.2 is about 10.24, so the fraction is simply dropped.
    EXPECT_EQ(LevelManager::MakeLevel(43, random).spikes, 10);
}

TEST(LevelTable, StopsGrowingAtLevelHundredButKeepsTheRealNumber) {
    engine::Random random(3);
    const Level hundred = LevelManager::MakeLevel(100, random);
    for (int n : {101, 250, 1000000}) {
        const Level beyond = LevelManager::MakeLevel(n, random);
        EXPECT_EQ(beyond.id, n);
        EXPECT_EQ(beyond.walls, hundred.walls);
        EXPECT_EQ(beyond.speed, hundred.speed);
        EXPECT_EQ(beyond.spikes, hundred.spikes);
    }
}

TEST(LevelTable, NeverShrinksFromOneLevelToTheNext) {
    engine::Random random(3);
    Level previous = LevelManager::MakeLevel(1, random);
    // Running to 110 crosses the cap at 100, where equal neighbours must still pass.
    for (int n = 2; n <= 110; ++n) {
        const Level level = LevelManager::MakeLevel(n, random);
        EXPECT_GE(level.speed, previous.speed) << n;
        EXPECT_GE(level.walls, previous.walls) << n;
        EXPECT_GE(level.rooms, previous.rooms) << n;
        EXPECT_GE(level.spikes, previous.spikes) << n;
        EXPECT_LE(level.speed, 18) << n;
        previous = level;
    }
}

TEST(LevelTable, CoinsAreDrawnFromFiveToTenAndReachBothEnds) {
    engine::Random random(11);
    bool sawFive = false, sawTen = false;
    for (int i = 0; i < 400; ++i) {
        // Coins are the drawn part of a level, so one level number is enough to see the whole
        // range.
        const int coins = LevelManager::MakeLevel(7, random).coins;
        ASSERT_GE(coins, 5);
        ASSERT_LE(coins, 10);
        sawFive = sawFive || coins == 5;
        sawTen = sawTen || coins == 10;
    }
    EXPECT_TRUE(sawFive && sawTen);
}

TEST(LevelTable, LevelsBelowOnePlayAsTheFirst) {
    engine::Random random(3);
    for (int n : {0, -1, -500}) {
        const Level level = LevelManager::MakeLevel(n, random);
        // The id is clamped too, unlike above level 100, where the real number is kept.
        EXPECT_EQ(level.id, 1) << n;
        EXPECT_EQ(level.walls, 60) << n;
        EXPECT_EQ(level.spikes, 0) << n;
        EXPECT_EQ(level.rooms, 0) << n;
    }
}

TEST(LevelTable, JsonCarriesEveryFieldByName) {
    // The values are all different, so two swapped fields would fail the comparison.
    const Level level{42, 300, 15, 11, 9, 8, 7, 6};
    const nlohmann::json json = nlohmann::json::parse(LevelManager::LevelToJson(level));
    EXPECT_EQ(json, nlohmann::json::parse(R"({"id":42,"walls":300,"speed":15,"rooms":11,"spikes":9,
                                              "jumps":8,"boosts":7,"coins":6})"));
}
