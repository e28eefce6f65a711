// Faults: the server killed in the middle of a stream of score reports
// loses none it had accepted; a Redis restarted under a running server is
// picked up again without restarting the server.
#include <atomic>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using FaultsTest = ApiTest;

constexpr int kPlayers = 8;
constexpr int kReportsPerPlayer = 400;  // bounded: the stream stops by itself

TEST_P(FaultsTest, AKilledServerLosesNoReportItHadAccepted) {
    std::vector<Player> players;
    for (int i = 0; i < kPlayers; ++i) players.push_back(service->CreatePlayer("p" + std::to_string(i)));
    std::mutex mutex;
    std::map<std::string, int64_t> accepted;  // the highest score each player had answered 200
    std::atomic<int> answered{0};
    std::vector<std::thread> senders;
    for (const Player& player : players) {
        senders.emplace_back([&, player] {
            httplib::Client client = service->Client();
            // Generous: on a loaded machine an answer can be slow, and a sender
            // that gave up early would starve the stream before the kill.
            client.set_read_timeout(15, 0);
            const httplib::Headers headers{{"Authorization", "Bearer " + player.token}};
            for (int64_t score = 1; score <= kReportsPerPlayer; ++score) {
                const httplib::Result result =
                    client.Post("/v1/boards/single/scores", headers, json{{"score", score}}.dump(), "application/json");
                if (!result) return;  // the server is gone
                if (result->status != 200) continue;
                std::lock_guard lock(mutex);
                accepted[player.id] = score;
                ++answered;
            }
        });
    }
    WaitFor(60, [&] { return answered >= 200; });
    service->Kill();
    for (std::thread& sender : senders) sender.join();
    ASSERT_GE(answered.load(), 200);
    ASSERT_LT(answered.load(), kPlayers * kReportsPerPlayer) << "the kill came while reports were still streaming";
    service->Start();
    for (const Player& player : players) {
        // A sender that had nothing answered before the kill has no row to keep.
        if (!accepted.contains(player.id)) continue;
        const json page = service->Json("GET", "/v1/boards/single?span=all-time&start=player&rows=1", &player);
        ASSERT_TRUE(page.at("own").is_object()) << player.id;
        EXPECT_GE(page["own"].at("score").get<int64_t>(), accepted[player.id]) << "an accepted report was lost";
    }
}

TEST(RedisFaultsTest, ARedisRestartedUnderTheServerIsPickedUpAgain) {
    ServiceUnderTest service(StoreKind::Redis, kNoRateLimits);
    const Player ann = service.CreatePlayer("Ann");
    service.ReportScore(ann, "single", 10);
    service.Redis()->Stop();
    const httplib::Result down = service.Send("POST", "/v1/boards/single/scores", &ann, R"({"score":20})");
    ASSERT_TRUE(down) << "the server answers even with its store gone";
    EXPECT_EQ(down->status, 503);
    EXPECT_EQ(service.Send("GET", "/healthz", nullptr)->status, 503);
    service.Redis()->Start();
    EXPECT_TRUE(WaitFor(10, [&] { return service.Send("GET", "/healthz", nullptr)->status == 200; }));
    service.ReportScore(ann, "single", 30);
    EXPECT_EQ(service.Json("GET", "/v1/boards/single?span=all-time", &ann).at("own").at("score"), 30);
    EXPECT_EQ(service.Json("GET", "/v1/players/me", &ann).at("name"), "Ann") << "what Redis held before is back";
}

}  // namespace

VELMORA_ON_BOTH_STORES(FaultsTest);

}  // namespace velmora::testing
