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


// A failed exit code is only reported, with the tool's output, and the test goes on. The third
// argument turns parse exceptions off, so output that is not JSON comes back as a discarded value
// and does not throw here.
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
    // Shape walls and rows share one total of 72, so 72 rows go with no shape wall and 71 with
    // one. The goal lies at 105 as soon as there is a shape wall, and at 76 without.
    EXPECT_EQ(track["rows"].size() + rooms, 72u);
    EXPECT_EQ(track["goalZ"].get<float>(), rooms ? 105.0f : 76.0f);

    std::set<float> rowZ;
    for (const auto& row : track["rows"]) rowZ.insert(row["z"].get<float>());
    for (const char* list : {"pads", "spikes", "coins"})
        for (const auto& element : track[list]) {
            // The lookup is by exact float with no tolerance, so an element must carry the very z
            // its row was printed with.
            EXPECT_TRUE(rowZ.count(element["z"].get<float>())) << list << " stand on rows";
            EXPECT_EQ(element.contains("jumpWall"), element["kind"] == "JUMP");
        }
    EXPECT_EQ(track["pads"].size(), 2u) << "one jump pad and one speed burst at level 2";
    EXPECT_TRUE(track["spikes"].empty());
}

TEST(LevelTools, LevelsBelowOneAreRefusedWithAReason) {
    // The third form would start a headless game; a refused level has to end that run with code 2
    // as well.
    for (const char* args : {"--print-level 0", "--print-track -3", "--level 0 --headless --frames 1"}) {
        const BinaryRun r = BinaryRun::Of(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.out.find("needs a number from 1 to 1000000"), std::string::npos) << r.out;
    }
}
