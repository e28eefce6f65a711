#pragma once
// The embedded store: one SQLite file in WAL mode, every change in a
// transaction. A small pool of connections lets pages be read while a
// report is written; one more connection does all the writing.
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqliteCheckpointer.h"
#include "server/SqliteDb.h"
#include "server/Store.h"

namespace velmora::server {

class SqliteStore : public Store {
public:
    SqliteStore(const std::string& path, int connections);
    ~SqliteStore() override;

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

    // Score reports waiting for the transaction after the one being written.
    size_t ReportsWaiting();

private:
    // A connection taken from the pool for one call.
    class Lease {
    public:
        explicit Lease(SqliteStore& store);
        ~Lease();
        SqliteDb& operator*() { return *db; }

    private:
        SqliteStore& store;
        std::unique_ptr<SqliteDb> db;
    };

    // The one connection that writes, held for one call.
    class Writer {
    public:
        explicit Writer(SqliteStore& store);
        SqliteDb& operator*() { return db; }

    private:
        std::lock_guard<std::mutex> lock;
        SqliteDb& db;
    };

    // A score report waiting for the transaction that writes it.
    struct PendingReport {
        const std::vector<SpanKey>* spans;
        const std::string* player;
        int64_t score;
        int64_t now;
        bool done = false;
        std::exception_ptr error;
    };
    void WriteReports(const std::vector<PendingReport*>& batch);
    void WriteReport(SqliteDb& db, const std::vector<SpanKey>& spans, const std::string& player, int64_t score,
                     int64_t now);
    void CreateSchema(SqliteDb& db);
    void DropEndedSpans(SqliteDb& db, int64_t now);

    std::mutex mutex;
    // One writer at a time is all SQLite allows; waiting here is a queue,
    // where waiting in SQLite's busy handler would be sleeps and retries.
    std::mutex writeMutex;
    std::condition_variable released;
    std::vector<std::unique_ptr<SqliteDb>> idle;  // for reading
    std::unique_ptr<SqliteDb> writer;
    std::atomic<int64_t> lastCleanup{0};
    std::mutex reportsMutex;
    std::condition_variable reportsWritten;
    std::vector<PendingReport*> pendingReports;
    bool writingReports = false;
    std::unique_ptr<SqliteCheckpointer> checkpointer;
};

}  // namespace velmora::server
