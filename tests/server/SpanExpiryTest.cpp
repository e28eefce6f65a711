// Old daily and weekly spans are dropped from the stores a while after they
// end; all time is kept. The embedded store drops them as reports come in
// (the server's clock is moved on a month between two runs); Redis lets the
// keys expire, so each span's keys carry an expiry and all time none.
#include <gtest/gtest.h>

#include <ctime>

#include "ApiFixture.h"
#include "server/RedisConnection.h"
#include "server/SqliteDb.h"
#include "server/Spans.h"

namespace velmora::testing {
namespace {

constexpr int64_t kStart = 1798000000;  // a Wednesday in December 2026
constexpr int64_t kDay = 86400;

int64_t RowsOfSpan(const std::string& dataDir, const std::string& table, const std::string& span) {
    server::SqliteDb db(dataDir + "/velmora-service.sqlite");
    server::SqliteStatement count = db.Prepare("SELECT COUNT(*) FROM scores WHERE span = ?1");
    server::SqliteStatement buckets = db.Prepare("SELECT COUNT(*) FROM score_buckets WHERE span = ?1");
    server::SqliteStatement& query = table == "scores" ? count : buckets;
    query.Bind(1, span);
    return query.Step() ? query.Int(0) : -1;
}

TEST(SpanExpiryTest, TheEmbeddedStoreDropsEndedDaysAndWeeksButKeepsAllTime) {
    ServiceUnderTest service(StoreKind::Sqlite, {"--clock", std::to_string(kStart)});
    const Player ann = service.CreatePlayer("Ann");
    service.ReportScore(ann, "single", 50);
    const std::vector<server::SpanKey> first = server::SpansAt("single", kStart);
    ASSERT_EQ(first.size(), 3u);
    service.Stop();
    for (const server::SpanKey& span : first) {
        EXPECT_EQ(RowsOfSpan(service.DataDir() + "/data", "scores", span.span), 1) << span.span;
        EXPECT_EQ(RowsOfSpan(service.DataDir() + "/data", "score_buckets", span.span), 1) << span.span;
    }

    service.Start({"--clock", std::to_string(kStart + 30 * kDay)});
    service.ReportScore(ann, "single", 40);
    service.Stop();
    for (const server::SpanKey& span : first) {
        const int64_t kept = span.expiresAt == 0 ? 1 : 0;
        EXPECT_EQ(RowsOfSpan(service.DataDir() + "/data", "scores", span.span), kept) << span.span;
        EXPECT_EQ(RowsOfSpan(service.DataDir() + "/data", "score_buckets", span.span), kept) << span.span;
    }
}

TEST(SpanExpiryTest, RedisKeysOfADayAndAWeekExpireAndAllTimeDoesNot) {
    ServiceUnderTest service(StoreKind::Redis);
    const Player ann = service.CreatePlayer("Ann");
    service.ReportScore(ann, "single", 50);
    const std::string address = service.Redis()->Address();
    server::RedisConnection redis("127.0.0.1", std::stoi(address.substr(address.rfind(':') + 1)));
    for (const server::SpanKey& span : server::SpansAt("single", std::time(nullptr))) {
        for (const char* kind : {":scores:", ":members:"}) {
            const std::string key = "{board:single}" + std::string(kind) + span.span;
            EXPECT_EQ(redis.Command({"EXISTS", key})->integer, 1) << key;
            const long long ttl = redis.Command({"TTL", key})->integer;
            if (span.expiresAt == 0) {
                EXPECT_EQ(ttl, -1) << key << " never expires";
            } else {
                EXPECT_GT(ttl, 0) << key;
                EXPECT_LE(ttl, span.expiresAt - std::time(nullptr) + 1) << key;
            }
        }
    }
}

}  // namespace
}  // namespace velmora::testing
