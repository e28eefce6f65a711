// The level tools through the real binary, as designers run them.
#include <gtest/gtest.h>

#include "BinaryRun.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {


// These tests call the binary's level-printing switches and check the JSON that comes back, from
// exact records to rules that tie a track's parts together. Successful output passes through this
// helper, which expects exit code 0 and parses without exceptions: text that is not JSON becomes a
// discarded value, and the checks that follow fail instead of the parser throwing. Refused
// arguments are checked on the raw output, since they print a reason.
nlohmann::json Json(const BinaryRun& r) {
    EXPECT_EQ(r.exitCode, 0) << r.out;
    return nlohmann::json::parse(r.out, nullptr, false);
}

}  // namespace

TEST(LevelTools, PrintLevelGivesTheRecordAsOneJsonObject) {
    const nlohmann::json level = Json(BinaryRun::Of("--print-level 84 --seed 2"));
    EXPECT_EQ(level["id"], 84);
    EXPECT_EQ(level["speed"], 18);
    EXPECT_EQ(level["walls"], 564);
    EXPECT_EQ(level["rooms"], 22);
    EXPECT_EQ(level["jumps"], 15);
    EXPECT_EQ(level["boosts"], 13);
    EXPECT_EQ(level["spikes"], 19);
    EXPECT_GE(level["coins"].get<int>(), 5);
    EXPECT_LE(level["coins"].get<int>(), 10);
}

TEST(LevelTools, PrintTrackIsTheSameForTheSameSeedAndHoldsTogether) {
    const BinaryRun first = BinaryRun::Of("--print-track 2 --seed 41");
    EXPECT_EQ(BinaryRun::Of("--print-track 2 --seed 41").out, first.out);
    EXPECT_NE(BinaryRun::Of("--print-track 2 --seed 42").out, first.out);
    const nlohmann::json track = Json(first);
    EXPECT_EQ(track["level"], 2);
    EXPECT_EQ(track["seed"], 41);
    const size_t rooms = track["shapeWalls"].size();
    // Each shape wall takes the place of one row, so the sum stays 72: with one shape wall there
    // are 71 rows.
    EXPECT_EQ(track["rows"].size() + rooms, 72u);
    // The goal lies 29 units further out when the track holds a shape wall.
    EXPECT_EQ(track["goalZ"].get<float>(), rooms ? 105.0f : 76.0f);

    std::set<float> rowZ;
    for (const auto& row : track["rows"]) rowZ.insert(row["z"].get<float>());
    for (const char* list : {"pads", "spikes", "coins"})
        for (const auto& element : track[list]) {
            // The lookup needs exactly equal floats, so an element even slightly off its row's z
            // fails.
            EXPECT_TRUE(rowZ.count(element["z"].get<float>())) << list << " stand on rows";
            // This holds both ways: a jump pad must carry a jumpWall, and no other element may.
            EXPECT_EQ(element.contains("jumpWall"), element["kind"] == "JUMP");
        }
    EXPECT_EQ(track["pads"].size(), 2u) << "one jump pad and one speed burst at level 2";
    EXPECT_TRUE(track["spikes"].empty());
}

// The random source's ranges are the game's own, so a seed builds this very
// track on every standard library (the browser's and the phones' included).
TEST(LevelTools, ATrackIsPinnedByItsSeed) {
    const nlohmann::json track = Json(BinaryRun::Of("--print-track 2 --seed 41"));
    // Stops the test here if the count is wrong, because the next line indexes the first entry.
    ASSERT_EQ(track["shapeWalls"].size(), 1u);
    EXPECT_EQ(track["shapeWalls"][0], (nlohmann::json{{"kind", "WALL_ROOM_4"}, {"x", 2.0}, {"z", 40.0}}));
    EXPECT_EQ(track["rows"][11], (nlohmann::json{{"x", -0.5}, {"z", 15.0}}));
    EXPECT_EQ(track["rows"][34], (nlohmann::json{{"x", 1.5}, {"z", 68.0}}));
    ASSERT_EQ(track["coins"].size(), 5u);
    EXPECT_EQ(track["coins"][0]["z"], 29.0);
    // Hexadecimal literals state the float bit for bit, with no decimal rounding; this one is
    // about 0.545, and the pad's x below is about -3.706.
    EXPECT_EQ(track["coins"][0]["x"].get<float>(), 0x1.173838p-1f);
    EXPECT_EQ(track["pads"][0]["kind"], "SPEED_BURST");
    EXPECT_EQ(track["pads"][0]["x"].get<float>(), -0x1.da6bc8p+1f);
}

TEST(LevelTools, LevelsBelowOneAreRefusedWithAReason) {
    // The negative number shows that a value starting with a dash is still read as the switch's
    // number. The last entry asks for a single headless frame, so it would end quickly even if
    // level 0 were accepted.
    for (const char* args : {"--print-level 0", "--print-track -3", "--level 0 --headless --frames 1"}) {
        const BinaryRun r = BinaryRun::Of(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.out.find("needs a number from 1 to 1000000"), std::string::npos) << r.out;
    }
}
