// Analytics batches: stored, counted by `velmora-server report`, bounded.
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using EventsApiTest = ApiTest;

// Pairs that each start with a string are read by the JSON library as one object. params takes any
// JSON value, so the refusal cases can pass types the service rejects.
json Event(const std::string& name, json params = json::object()) {
    return {{"name", name}, {"params", params}, {"time", 1798000000}, {"session", "s-1"}};
}

TEST_P(EventsApiTest, BatchesAreStoredAndCountedPerEventAndDay) {
    const Player ann = service->CreatePlayer("Ann");
    json batch = {{"events", {Event("Main_Menu"), Event("Playing"), Event("Main_Menu"),
                              Event("Leaderboards_Send_Score", {{"Leaderboard", "1"}, {"Score", "120"}})}}};
    EXPECT_EQ(service->Json("POST", "/v1/events", &ann, batch.dump()).at("stored"), 4);
    // Analytics come before any sign-in too.
    EXPECT_EQ(service->Json("POST", "/v1/events", nullptr, json{{"events", {Event("Main_Menu")}}}.dump()).at("stored"),
              1);
    // The report runs as a second process on the same store while the server is still up, so it
    // sees just what was really stored.
    std::vector<std::string> argv{VELMORA_SERVER_BINARY, "report", "--since", "1"};
    for (const std::string& item : service->StoreSwitches()) argv.push_back(item);
    int exitCode = -1;
    const std::string report = RunToEnd(argv, exitCode);
    EXPECT_EQ(exitCode, 0) << report;
    std::map<std::string, int> counts;  // by name, over the days
    std::istringstream lines(report);
    std::string day, name;
    int count = 0;
    // The heading is dropped first, as its words would break the day, name, count reading below.
    // An event may have one row per day, hence the summing.
    std::getline(lines, day);  // the heading
    while (lines >> day >> name >> count) counts[name] += count;
    // A missing event gives -1, which can't be mistaken for a reported count of zero; testing
    // count first also keeps the lookup from inserting an entry.
    auto countOf = [&](const std::string& event) { return counts.count(event) ? counts[event] : -1; };
    // Two from Ann's batch and one from the batch without a player.
    EXPECT_EQ(countOf("Main_Menu"), 3) << report;
    EXPECT_EQ(countOf("Playing"), 1) << report;
    EXPECT_EQ(countOf("Leaderboards_Send_Score"), 1) << report;
    // A string read that fails at the end of input leaves its target alone, so day still holds the
    // first column of the last row.
    EXPECT_EQ(day.size(), 10u) << "YYYY-MM-DD";
}

// Size cases go just past a bound, such as 101 events where 100 are accepted at the end. The last
// case puts a valid event before a bad one, so storing events one by one while checking them would
// be caught by the report.
TEST_P(EventsApiTest, BatchesBreakingALimitAreRefusedWhole) {
    json tooMany = {{"events", json::array()}};
    for (int i = 0; i < 101; ++i) tooMany["events"].push_back(Event("Playing"));
    json manyParams = json::object();
    // The keys must differ, p0 to p16, because a JSON object would merge repeated ones and stay
    // below the limit.
    for (int i = 0; i < 17; ++i) manyParams["p" + std::to_string(i)] = "v";
    const std::vector<std::pair<const char*, json>> cases = {
        {"101 events", tooMany},
        {"no events", {{"events", json::array()}}},
        {"events not a list", {{"events", "Playing"}}},
        {"an empty name", {{"events", {Event("")}}}},
        {"a name with a space", {{"events", {Event("Main Menu")}}}},
        {"a 65-byte name", {{"events", {Event(std::string(65, 'a'))}}}},
        {"17 parameters", {{"events", {Event("Playing", manyParams)}}}},
        {"a number parameter", {{"events", {Event("Playing", {{"Score", 5}})}}}},
        {"a 257-byte value", {{"events", {Event("Playing", {{"Ad", std::string(257, 'x')}})}}}},
        {"a fractional time", {{"events", {{{"name", "Playing"}, {"time", 1.5}}}}}},
        {"a good event then a bad one", {{"events", {Event("Playing"), Event("Bad name")}}}},
    };
    for (const auto& [what, body] : cases)
        EXPECT_EQ(service->Send("POST", "/v1/events", nullptr, body.dump())->status, 400) << what;
    // This must come before the accepted batch of 100 below, which stores the very name the report
    // is searched for.
    std::vector<std::string> argv{VELMORA_SERVER_BINARY, "report"};
    for (const std::string& item : service->StoreSwitches()) argv.push_back(item);
    int exitCode = -1;
    const std::string report = RunToEnd(argv, exitCode);
    EXPECT_EQ(report.find("Playing"), std::string::npos) << "nothing of a refused batch is stored:\n" << report;
    json hundred = {{"events", json::array()}};
    for (int i = 0; i < 100; ++i) hundred["events"].push_back(Event("Playing"));
    EXPECT_EQ(service->Send("POST", "/v1/events", nullptr, hundred.dump())->status, 200);
}

}  // namespace

// TEST_P only declares a pattern; the tests run once the suite is instantiated with its
// parameters.
VELMORA_ON_BOTH_STORES(EventsApiTest);

}  // namespace velmora::testing
