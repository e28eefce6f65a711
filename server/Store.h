#pragma once
// Where the service keeps its players, scores, achievements and events.
// Two stores implement it: SQLite on one machine, Redis for many servers
// sharing one database. Both give the same answers to the same calls; the
// API tests run against each.
//
// A store throws StoreError when its database cannot be reached or fails;
// the routes answer 503 for that, and the next call tries again.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Profile {
    std::string player;
    std::string name;
};

// One span of one board: "all", "d2026-12-24" or "w2026-W52".
struct SpanKey {
    std::string board;
    std::string span;
    int64_t expiresAt = 0;  // Unix seconds after which the span may be dropped; 0 never
};

struct ScoreRow {
    std::string player;
    int64_t score = 0;
    int64_t rank = 0;   // 1 + the number of players with a higher score
    int64_t setAt = 0;  // Unix seconds when this score was first reached
};

// A page in board order: higher scores first, equal scores by who reached
// them first. offset is the position of rows[0] in that order (0 = top);
// firstRank the rank of rows[0]. Ranks of the other rows follow from these.
struct StoredPage {
    std::vector<ScoreRow> rows;
    int64_t offset = 0;
    int64_t firstRank = 0;
    std::optional<ScoreRow> own;  // the asking player's row, ranked
};

enum class PageStart { Top, AroundPlayer };

struct AchievementRow {
    std::string achievement;
    double progress = 0;
    int64_t completedAt = 0;  // 0 until the progress reached 100
};

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, std::string> params;
    int64_t clientTime = 0;
    std::string session;
    std::string player;      // empty for events sent without a player
    int64_t receivedAt = 0;
};

struct EventCount {
    std::string day;  // YYYY-MM-DD (UTC) of arrival
    std::string name;
    int64_t count = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // False when the id is taken (the caller draws another).
    virtual bool CreatePlayer(const std::string& player, const std::string& tokenHash, const std::string& name,
                              int64_t now) = 0;
    virtual std::optional<std::string> TokenHash(const std::string& player) = 0;
    virtual std::optional<std::string> Name(const std::string& player) = 0;
    virtual void Rename(const std::string& player, const std::string& name) = 0;
    // Unknown ids are left out; the order follows the ids given.
    virtual std::vector<Profile> Profiles(const std::vector<std::string>& players) = 0;

    // Keeps the higher of the stored and the reported score in every span,
    // all in one step: either every span takes the report or none does.
    virtual void ReportScore(const std::vector<SpanKey>& spans, const std::string& player, int64_t score,
                             int64_t now) = 0;
    virtual StoredPage LoadPage(const SpanKey& span, PageStart start, const std::string& player, int rows) = 0;

    // Keeps the highest progress; the first time it reaches 100 is kept too.
    virtual AchievementRow ReportAchievement(const std::string& player, const std::string& achievement,
                                             double progress, int64_t now) = 0;
    virtual std::vector<AchievementRow> Achievements(const std::string& player) = 0;

    virtual void StoreEvents(const std::vector<AnalyticsEvent>& events) = 0;
    virtual std::vector<EventCount> CountEvents(int64_t since) = 0;

    // A cheap round trip to the database, for /healthz.
    virtual bool Healthy() = 0;
};

}  // namespace velmora::server
