// Limits: body size, rate per address and per player; a clean stop.
#include <nlohmann/json.hpp>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using LimitsApiTest = ApiTest;

TEST_P(LimitsApiTest, ABodyOver64KilobytesIsRefused) {
    const std::string justUnder = json{{"events", {{{"name", "Playing"}, {"params", {{"Ad", std::string(200, 'x')}}}}}}}.dump();
    EXPECT_EQ(service->Send("POST", "/v1/events", nullptr, justUnder)->status, 200);
    // The name alone is 64 * 1024 = 65536 bytes and the JSON around it adds 11. The text is well
    // formed, so its size is what gets it refused.
    const std::string oversize = "{\"name\":\"" + std::string(64 * 1024, 'x') + "\"}";
    const httplib::Result result = service->Send("POST", "/v1/players", nullptr, oversize);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 413);
    EXPECT_EQ(service->Json("GET", "/healthz", nullptr).at("ok"), true) << "the server goes on";
}

TEST_P(LimitsApiTest, TooManyRequestsFromOneAddressAreAnswered429) {
    // Replaces the service from SetUp, which ran with the limits out of the way. TearDown then
    // prints the log of this one if the test fails.
    service = std::make_unique<ServiceUnderTest>(GetParam(), std::vector<std::string>{"--address-rate", "5"});
    int refused = 0, answered = 0;
    for (int i = 0; i < 40; ++i) {
        const int status = service->Client().Get("/healthz")->status;
        (status == 429 ? refused : answered) += 1;
    }
    // At 5 a second the bucket holds 10, so at least 10 of the 40 calls pass. The upper bound of
    // 16 leaves room for 6 more tokens, about 1.2 seconds of refilling while the loop runs.
    EXPECT_GE(answered, 10) << "the bucket holds two seconds' worth";
    EXPECT_LE(answered, 16);
    EXPECT_GT(refused, 20);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_EQ(service->Client().Get("/healthz")->status, 200) << "the bucket fills again";
}

// The address rate stays out of the way, so a 429 here can come only from the player's own limit.
TEST_P(LimitsApiTest, TooManyRequestsFromOnePlayerAreAnswered429) {
    service = std::make_unique<ServiceUnderTest>(
        GetParam(), std::vector<std::string>{"--address-rate", "100000", "--player-rate", "3"});
    const Player ann = service->CreatePlayer("Ann");
    const Player bob = service->CreatePlayer("Bob");
    int refused = 0;
    // Each refused call adds 1. With two seconds' worth at 3 a second, 6 of the 20 calls pass and
    // 14 are refused; asking for 12 leaves room for tokens refilled during the loop.
    for (int i = 0; i < 20; ++i) refused += service->Send("GET", "/v1/players/me", &ann)->status == 429;
    EXPECT_GE(refused, 12);
    EXPECT_EQ(service->Send("GET", "/v1/players/me", &bob)->status, 200) << "another player has a bucket of their own";
}

// A kept-alive connection holds one of the server's threads while it waits
// for its next request. A game keeps its connection between calls, so that
// wait must be short: with every thread held by such a connection, a player
// who comes in is still answered within the time a game gives a call.
TEST_P(LimitsApiTest, ConnectionsIdleBetweenCallsLeaveTheThreadsToOthersSoon) {
    constexpr time_t kCallSeconds = 3;
    for (const int threads : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(threads) + " threads, each held by an idle connection");
        std::vector<std::string> args = kNoRateLimits;
        args.insert(args.end(), {"--threads", std::to_string(threads)});
        service = std::make_unique<ServiceUnderTest>(GetParam(), args);
        const int port = service->Port();
        // The clients must outlive the newcomer's call: destroying one closes its connection and
        // frees the thread it is meant to hold.
        std::vector<std::unique_ptr<httplib::Client>> idle;
        for (int i = 0; i < threads; ++i) {
            idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
            idle.back()->set_keep_alive(true);
            const httplib::Result held = idle.back()->Get("/healthz");
            // An answered call shows that a thread has taken up this connection, not merely that
            // it waits to be accepted.
            ASSERT_TRUE(held && held->status == 200);
        }
        httplib::Client newcomer("127.0.0.1", port);
        newcomer.set_connection_timeout(kCallSeconds);
        newcomer.set_read_timeout(kCallSeconds);
        const httplib::Result answer = newcomer.Get("/healthz");
        ASSERT_TRUE(answer) << "no answer within " << kCallSeconds << " s: " << httplib::to_string(answer.error());
        EXPECT_EQ(answer->status, 200);
    }
}

TEST_P(LimitsApiTest, SigtermStopsTheServerCleanlyAndKeepsWhatItAccepted) {
    const Player ann = service->CreatePlayer("Ann");
    service->ReportScore(ann, "single", 77);
    EXPECT_EQ(service->Stop(), 0);
    EXPECT_NE(service->Log().find("velmora-server: stopped"), std::string::npos) << service->Log();
    // Only what follows the first 25 characters of the token is searched for, so a log that shows
    // just the front part passes. The token must be longer than that, as an empty rest would be
    // found in any log.
    EXPECT_EQ(service->Log().find(ann.token.substr(25)), std::string::npos) << "no secret in the log";
    // The score has to come from the store, since the process that accepted it has ended.
    service->Start();
    EXPECT_EQ(service->Json("GET", "/v1/boards/single", &ann).at("own").at("score"), 77);
}

}  // namespace

VELMORA_ON_BOTH_STORES(LimitsApiTest);

}  // namespace velmora::testing
