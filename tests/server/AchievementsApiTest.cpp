// Achievement progress: the highest value is kept, with the time it first
// reached 100.
#include <nlohmann/json.hpp>
#include <thread>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using AchievementsApiTest = ApiTest;

// The progress is pasted into the body as text, so the caller decides how the number is written.
json Report(ServiceUnderTest& service, const Player& player, const std::string& id, const std::string& progress) {
    return service.Json("POST", "/v1/achievements/" + id + "/progress", &player, "{\"progress\":" + progress + "}");
}

TEST_P(AchievementsApiTest, ProgressOnlyRisesAndTheUnlockTimeIsTheFirst) {
    const Player ann = service->CreatePlayer("Ann");
    EXPECT_EQ(Report(*service, ann, "SCORE_500", "40").at("progress"), 40.0);
    EXPECT_EQ(Report(*service, ann, "SCORE_500", "30").at("progress"), 40.0) << "a lower value keeps the higher";
    // Just short of 100 is not rounded up: the time stays null until 100 itself is reported.
    EXPECT_TRUE(Report(*service, ann, "SCORE_500", "99.5").at("completedAt").is_null());
    const json unlocked = Report(*service, ann, "SCORE_500", "100");
    EXPECT_EQ(unlocked.at("progress"), 100.0);
    // An ASSERT, because the comparisons below mean nothing without a real time to compare with.
    ASSERT_TRUE(unlocked.at("completedAt").is_number_integer());
    // More than a second passes, so a time in whole seconds would differ if the second report of
    // 100 stamped it again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Report(*service, ann, "SCORE_500", "100").at("completedAt"), unlocked.at("completedAt"));

    const json list = service->Json("GET", "/v1/players/me/achievements", &ann);
    ASSERT_EQ(list.at("achievements").size(), 1u) << "only achievements with progress are listed";
    EXPECT_EQ(list["achievements"][0].at("achievement"), "SCORE_500");
    EXPECT_EQ(list["achievements"][0].at("completedAt"), unlocked.at("completedAt"));

    // A new player has reported nothing and gets an empty list, although the first player has an
    // entry.
    const Player bob = service->CreatePlayer("Bob");
    EXPECT_EQ(service->Json("GET", "/v1/players/me/achievements", &bob).at("achievements").size(), 0u)
        << "progress belongs to its player";
}

TEST_P(AchievementsApiTest, ReportsOutsideZeroToHundredOrOfUnknownIdsAreRefused) {
    const Player ann = service->CreatePlayer("Ann");
    struct Case {
        const char* id;
        const char* body;
        int status;
    };
    // Both ends of the range, 0 and 100, are accepted, while 100.01 is not. A number in quotes,
    // null and a missing field are refused alike, and 1e999 is too large for a double. An unknown
    // id answers 404 even with a valid body.
    const Case cases[] = {
        {"NO_SUCH", R"({"progress":50})", 404},   {"JUMP_10", R"({"progress":-1})", 400},
        {"JUMP_10", R"({"progress":100.01})", 400}, {"JUMP_10", R"({"progress":"50"})", 400},
        {"JUMP_10", R"({"progress":null})", 400},  {"JUMP_10", R"({})", 400},
        {"JUMP_10", R"({"progress":1e999})", 400}, {"JUMP_10", R"({"progress":0})", 200},
        {"JUMP_10", R"({"progress":100})", 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service->Send("POST", std::string("/v1/achievements/") + c.id + "/progress", &ann, c.body)->status,
                  c.status)
            << c.id << " " << c.body;
    // The body is valid, so the 401 comes from the missing player alone.
    EXPECT_EQ(service->Send("POST", "/v1/achievements/JUMP_10/progress", nullptr, R"({"progress":5})")->status, 401);
    // The list of achievements itself can be read without a player.
    EXPECT_EQ(service->Json("GET", "/v1/achievements", nullptr).at("achievements").size(), 2u);
}

}  // namespace

// Tests written with TEST_P run only once they are instantiated with parameters.
VELMORA_ON_BOTH_STORES(AchievementsApiTest);

}  // namespace velmora::testing
