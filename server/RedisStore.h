#pragma once
// The shared store: any number of velmora-server processes behind a load
// balancer use one Redis. Each board span is a sorted set of members
// "<inverted sequence>:<time set>:<player>", scored by the score, so equal
// scores order by who reached them first; a hash maps each player to their
// member. Every key of a board carries the board's hash tag, so one board's
// report (all three spans) is one atomic script on one node. Daily and
// weekly spans expire a while after they end.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/RedisConnection.h"
#include "server/Store.h"

namespace velmora::server {

class RedisStore : public Store {
public:
    // address: HOST:PORT. maxConnections: one per request served at once.
    RedisStore(const std::string& address, int maxConnections);

    bool CreatePlayer(const std::string& player, const std::string& tokenHash, const std::string& name,
                      int64_t now) override;
    std::optional<std::string> TokenHash(const std::string& player) override;
    std::optional<std::string> Name(const std::string& player) override;
    void Rename(const std::string& player, const std::string& name) override;
    std::vector<Profile> Profiles(const std::vector<std::string>& players) override;
    void ReportScore(const std::vector<SpanKey>& spans, const std::string& player, int64_t score,
                     int64_t now) override;
    StoredPage LoadPage(const SpanKey& span, PageStart start, const std::string& player, int rows) override;
    AchievementRow ReportAchievement(const std::string& player, const std::string& achievement, double progress,
                                     int64_t now) override;
    std::vector<AchievementRow> Achievements(const std::string& player) override;
    void StoreEvents(const std::vector<AnalyticsEvent>& events) override;
    std::vector<EventCount> CountEvents(int64_t since) override;
    bool Healthy() override;

private:
    class Lease {
    public:
        explicit Lease(RedisStore& store);
        ~Lease();
        RedisConnection* operator->() { return connection.get(); }

    private:
        RedisStore& store;
        std::unique_ptr<RedisConnection> connection;
    };

    std::string host;
    int port = 0;
    int maxConnections = 1;
    int openConnections = 0;
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::unique_ptr<RedisConnection>> idle;
};

}  // namespace velmora::server
