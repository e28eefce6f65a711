/*
 * Stores players, scores, achievements and events in one SQLite file, through a single writing
 * connection and a pool of reading ones. Writes hold writeMutex through a Writer, while reads
 * borrow a connection through a Lease, so readers go on beside the writer. Score reports queue up
 * and are committed in batches by one of the waiting threads. Beside the scores, the number of
 * players per score bucket is kept in the same transactions, so a rank can be found without
 * counting all higher rows. The checkpointer shares writeMutex to hold the writers while it
 * finishes copying the log.
 */
#include "server/SqliteStore.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <tuple>

#include "server/PageWindow.h"
#include "server/ScoreBuckets.h"
#include "server/Spans.h"

namespace velmora::server {

namespace {

constexpr int64_t kCleanupEverySeconds = 3600;

// Runs at each start, so every statement must do no harm to a database that already has its
// tables. In scores and score_buckets an expires_at of 0 marks a span that does not end. The
// scores_page index need not name player: on a WITHOUT ROWID table SQLite adds the missing primary
// key columns to an index by itself.
const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, token_hash TEXT NOT NULL, name TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS scores(
  board TEXT NOT NULL, span TEXT NOT NULL, player TEXT NOT NULL,
  score INTEGER NOT NULL, seq INTEGER NOT NULL, set_at INTEGER NOT NULL, expires_at INTEGER NOT NULL,
  PRIMARY KEY(board, span, player)) WITHOUT ROWID;
-- Board order, with every column a page shows, so a page's rows are read
-- from the index alone.
CREATE INDEX IF NOT EXISTS scores_page ON scores(board, span, score DESC, seq, set_at);
DROP INDEX IF EXISTS scores_order;
CREATE INDEX IF NOT EXISTS scores_expiry ON scores(expires_at) WHERE expires_at > 0;
CREATE TABLE IF NOT EXISTS score_buckets(
  board TEXT NOT NULL, span TEXT NOT NULL, bucket INTEGER NOT NULL, players INTEGER NOT NULL,
  expires_at INTEGER NOT NULL, PRIMARY KEY(board, span, bucket)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);
INSERT OR IGNORE INTO counters(name, value) VALUES('score_seq', 0);
CREATE TABLE IF NOT EXISTS achievements(
  player TEXT NOT NULL, achievement TEXT NOT NULL, progress REAL NOT NULL, completed_at INTEGER NOT NULL,
  PRIMARY KEY(player, achievement)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS events(
  id INTEGER PRIMARY KEY, received_at INTEGER NOT NULL, day TEXT NOT NULL, name TEXT NOT NULL,
  params TEXT NOT NULL, client_time INTEGER NOT NULL, session TEXT NOT NULL, player TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS events_received ON events(received_at);
)sql";

// 1: the score buckets (ScoreBuckets) are kept beside the scores.
constexpr int64_t kSchemaVersion = 1;

// Expects the columns player, score, seq, set_at in this order. The seq is skipped, and the rank
// is left at 0 for the caller to fill in.
ScoreRow ReadScoreRow(const SqliteStatement& row) { return {row.Text(0), row.Int(1), 0, row.Int(3)}; }

// players is a change, not a total: 1 for a player who enters the bucket, -1 for one who leaves. A
// bucket that falls to 0 keeps its row and adds nothing to the sums.
void CountInBucket(SqliteDb& db, const SpanKey& span, int64_t score, int64_t players) {
    db.Prepare(
          "INSERT INTO score_buckets(board, span, bucket, players, expires_at) VALUES(?1, ?2, ?3, ?4, ?5) "
          "ON CONFLICT(board, span, bucket) DO UPDATE SET players = players + excluded.players")
        .Bind(1, span.board)
        .Bind(2, span.span)
        .Bind(3, ScoreBuckets::Of(score))
        .Bind(4, players)
        .Bind(5, span.expiresAt)
        .Run();
}

// A database written before the buckets existed gets them from its scores.
void FillBuckets(SqliteDb& db) {
    // Maps board, span and bucket to the number of players and the expiry. The plain INSERT below
    // would fail on a bucket already stored, so this may run only while score_buckets is empty.
    std::map<std::tuple<std::string, std::string, int64_t>, std::pair<int64_t, int64_t>> buckets;
    SqliteStatement scores = db.Prepare("SELECT board, span, score, expires_at FROM scores");
    while (scores.Step()) {
        auto& [players, expiresAt] = buckets[{scores.Text(0), scores.Text(1), ScoreBuckets::Of(scores.Int(2))}];
        ++players;
        expiresAt = scores.Int(3);
    }
    for (const auto& [key, value] : buckets)
        db.Prepare("INSERT INTO score_buckets(board, span, bucket, players, expires_at) VALUES(?1, ?2, ?3, ?4, ?5)")
            .Bind(1, std::get<0>(key))
            .Bind(2, std::get<1>(key))
            .Bind(3, std::get<2>(key))
            .Bind(4, value.first)
            .Bind(5, value.second)
            .Run();
}

// The number of players with a higher score than score: those of the
// buckets above, then those above it in its own bucket.
int64_t CountHigher(SqliteDb& db, const SpanKey& span, int64_t score) {
    // With 40 players in the buckets above and 3 above the score in its own bucket the result is
    // 43, so the score ranks 44th. This needs buckets that follow score order, and counts that
    // match the rows in scores. COALESCE is there because SUM over no rows gives NULL.
    SqliteStatement count = db.Prepare(
        "SELECT (SELECT COALESCE(SUM(players), 0) FROM score_buckets WHERE board = ?1 AND span = ?2 AND bucket > ?3)"
        " + (SELECT COUNT(*) FROM scores WHERE board = ?1 AND span = ?2 AND score > ?4 AND score <= ?5)");
    count.Bind(1, span.board).Bind(2, span.span).Bind(3, ScoreBuckets::Of(score)).Bind(4, score);
    count.Bind(5, ScoreBuckets::Last(score));
    return count.Step() ? count.Int(0) : 0;
}

}  // namespace

SqliteStore::Lease::Lease(SqliteStore& store) : store(store) {
    std::unique_lock lock(store.mutex);
    // Waits without a time limit while all connections are lent out. A thread that holds a Lease
    // must not ask for a second one, or threads could end up waiting for each other.
    store.released.wait(lock, [&] { return !store.idle.empty(); });
    // The connection returned last goes out first, with its cache and prepared statements still
    // warm.
    db = std::move(store.idle.back());
    store.idle.pop_back();
}

// Holds the lock for as long as the Writer lives. Declare it before the transaction, so that the
// transaction has committed or rolled back by the time the lock is let go.
SqliteStore::Writer::Writer(SqliteStore& store) : lock(store.writeMutex), db(*store.writer) {}

SqliteStore::Lease::~Lease() {
    {
        std::lock_guard lock(store.mutex);
        // Statements taken from the connection must have ended by now, as the next thread may
        // prepare the same ones. Declaring them after the Lease sees to that.
        store.idle.push_back(std::move(db));
    }
    store.released.notify_one();
}

SqliteStore::SqliteStore(const std::string& path, int connections) {
    const auto open = [&] {
        auto db = std::make_unique<SqliteDb>(path);
        // A committed transaction survives a killed process in WAL mode even
        // with NORMAL syncing; only a power cut may lose the last ones. A
        // log grown long under a burst is cut back once it starts again.
        db->Execute("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA journal_size_limit=134217728;");
        return db;
    };
    // The writer's pages stay valid from one transaction to the next, as
    // no other connection writes: the pages written lately are found in its
    // cache instead of read again from the log.
    writer = open();
    // Done before the readers open, so their first query finds the tables.
    CreateSchema(*writer);
    // Zero or a negative number still opens one connection; with none, the first Lease would wait
    // forever.
    for (int i = 0; i < std::max(1, connections); ++i) idle.push_back(open());
    checkpointer = std::make_unique<SqliteCheckpointer>(path, writeMutex);
    // The writer is the one connection watched, because the pooled ones only read and so add
    // nothing to the log.
    checkpointer->Watch(*writer);
}

// The checkpointer goes first; the last connection to close copies what is
// left of the log.
SqliteStore::~SqliteStore() { checkpointer.reset(); }

void SqliteStore::CreateSchema(SqliteDb& db) {
    // Tables, buckets and version number go in together. A start that is cut off halfway leaves
    // the old version, and the next start fills the buckets from the beginning.
    SqliteTransaction transaction(db);
    db.Execute(kSchema);
    SqliteStatement version = db.Prepare("PRAGMA user_version");
    const int64_t found = version.Step() ? version.Int(0) : 0;
    // Steps past the single row, so the read is finished before the version is written and
    // committed.
    version.Run();
    // A new file also reports version 0; it has no scores, so nothing is filled.
    if (found < 1) FillBuckets(db);
    db.Execute("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.Commit();
}

bool SqliteStore::CreatePlayer(const std::string& player, const std::string& tokenHash, const std::string& name,
                               int64_t now) {
    Writer db(*this);
    bool added = false;
    {
        // RETURNING gives a row only if the player was inserted, so an id already taken yields
        // false and leaves the stored player as it was.
        SqliteStatement insert = (*db).Prepare(
            "INSERT INTO players(id, token_hash, name, created_at) VALUES(?1, ?2, ?3, ?4) "
            "ON CONFLICT(id) DO NOTHING RETURNING id");
        insert.Bind(1, player).Bind(2, tokenHash).Bind(3, name).Bind(4, now);
        added = insert.Step();
        // There is no explicit transaction here, so the insert commits when the statement
        // finishes. Stepping to the end lets a failed commit throw; the statement's destructor
        // would ignore it.
        while (insert.Step()) {
        }
    }
    return added;
}

std::optional<std::string> SqliteStore::TokenHash(const std::string& player) {
    Lease db(*this);
    SqliteStatement query = (*db).Prepare("SELECT token_hash FROM players WHERE id = ?1");
    query.Bind(1, player);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

std::optional<std::string> SqliteStore::Name(const std::string& player) {
    Lease db(*this);
    SqliteStatement query = (*db).Prepare("SELECT name FROM players WHERE id = ?1");
    query.Bind(1, player);
    if (!query.Step()) return std::nullopt;
    return query.Text(0);
}

void SqliteStore::Rename(const std::string& player, const std::string& name) {
    // An unknown id matches no row and passes without an error.
    Writer db(*this);
    SqliteTransaction transaction(*db);
    (*db).Prepare("UPDATE players SET name = ?2 WHERE id = ?1").Bind(1, player).Bind(2, name).Run();
    transaction.Commit();
}

std::vector<Profile> SqliteStore::Profiles(const std::vector<std::string>& players) {
    Lease db(*this);
    std::vector<Profile> profiles;
    // Unknown ids are left out, so the result can be shorter than the list and must be matched by
    // id, not by position. The statement ends with each turn, which resets it for the next id.
    for (const std::string& player : players) {
        SqliteStatement query = (*db).Prepare("SELECT name FROM players WHERE id = ?1");
        query.Bind(1, player);
        if (query.Step()) profiles.push_back({player, query.Text(0)});
    }
    return profiles;
}

// Reports that arrive while one is being written wait, and the next writer
// takes all of them in one transaction: a commit and a hand-over of the
// writer's lock per batch instead of per report. Each report is answered
// only after the commit that holds it.
void SqliteStore::ReportScore(const std::vector<SpanKey>& spans, const std::string& player, int64_t score,
                              int64_t now) {
    // Lives on this thread's stack and points at the caller's arguments. That holds because the
    // function does not return before the batch with this report is finished.
    PendingReport mine{&spans, &player, score, now, false, nullptr};
    std::unique_lock lock(reportsMutex);
    pendingReports.push_back(&mine);
    // Say A is writing while B and C queue up. When A is done it wakes both: B, if first, takes B
    // and C as one batch, and C waits until it finds its report done.
    while (!mine.done) {
        if (writingReports) {
            reportsWritten.wait(lock);
            continue;
        }
        writingReports = true;
        std::vector<PendingReport*> batch;
        // Empties the queue for reports that arrive during the write. This thread's own report is
        // still in it at this point, so the batch always includes it and one turn as writer is
        // enough.
        batch.swap(pendingReports);
        lock.unlock();
        std::exception_ptr error;
        try {
            WriteReports(batch);
        } catch (...) {
            // Kept instead of thrown, because the others in the batch must still be marked done or
            // they would wait forever. They shared one transaction, so all of them get the same
            // error.
            error = std::current_exception();
        }
        lock.lock();
        writingReports = false;
        for (PendingReport* report : batch) {
            report->error = error;
            report->done = true;
        }
        // Wakes everyone: those whose reports were in the batch return, and one of the rest
        // becomes the next writer.
        reportsWritten.notify_all();
    }
    lock.unlock();
    if (mine.error) std::rethrow_exception(mine.error);
}

size_t SqliteStore::ReportsWaiting() {
    std::lock_guard lock(reportsMutex);
    // Leaves out the batch being written, which has already been taken from the queue.
    return pendingReports.size();
}

void SqliteStore::WriteReports(const std::vector<PendingReport*>& batch) {
    Writer db(*this);
    SqliteTransaction transaction(*db);
    int64_t latest = 0;
    for (const PendingReport* report : batch) {
        WriteReport(*db, *report->spans, *report->player, report->score, report->now);
        latest = std::max(latest, report->now);
    }
    transaction.Commit();
    // After a clean-up at 10000, a batch whose latest report is at 13599 returns here and one at
    // 13600 goes on to the next clean-up.
    if (latest - lastCleanup.load() < kCleanupEverySeconds) return;
    // The reports are committed by now: a failed clean-up is not theirs to
    // answer for, and the next one takes what this one left.
    try {
        // Begins a transaction of its own, which works because the one above has committed; SQLite
        // does not nest them. The writer's lock is still held.
        DropEndedSpans(*db, latest);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "velmora-server: dropping ended days and weeks: %s\n", error.what());
    }
}

void SqliteStore::WriteReport(SqliteDb& db, const std::vector<SpanKey>& spans, const std::string& player,
                              int64_t score, int64_t now) {
    // One moment for every span of the report; among equal scores the
    // earlier moment goes first.
    int64_t seq = 0;
    // Spans are judged one by one: with 500 stored for all time and 300 for the day, a score of
    // 400 changes the day's row alone.
    for (const SpanKey& span : spans) {
        std::optional<int64_t> old;
        {
            SqliteStatement stored =
                db.Prepare("SELECT score FROM scores WHERE board = ?1 AND span = ?2 AND player = ?3");
            stored.Bind(1, span.board).Bind(2, span.span).Bind(3, player);
            if (stored.Step()) old = stored.Int(0);
        }
        // The stored row changes only for a higher score, so an equal score
        // keeps the moment it was first reached.
        if (old && *old >= score) continue;
        // Taken at the first span that improves, so a report that changes nothing leaves the
        // counter alone. The counter starts at 0 and is raised before it is read, so 0 can stand
        // for "not taken yet".
        if (seq == 0) {
            SqliteStatement next =
                db.Prepare("UPDATE counters SET value = value + 1 WHERE name = 'score_seq' RETURNING value");
            if (next.Step()) seq = next.Int(0);
        }
        db.Prepare(
                 "INSERT INTO scores(board, span, player, score, seq, set_at, expires_at) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT(board, span, player) DO UPDATE SET "
                 "score = excluded.score, seq = excluded.seq, set_at = excluded.set_at")
            .Bind(1, span.board)
            .Bind(2, span.span)
            .Bind(3, player)
            .Bind(4, score)
            .Bind(5, seq)
            .Bind(6, now)
            .Bind(7, span.expiresAt)
            .Run();
        // Within one bucket the number of players stays the same. Otherwise the old bucket loses
        // one and the new one gains one, and a player new to the span is only added.
        if (old && ScoreBuckets::Of(*old) == ScoreBuckets::Of(score)) continue;
        if (old) CountInBucket(db, span, *old, -1);
        CountInBucket(db, span, score, 1);
    }
}

void SqliteStore::DropEndedSpans(SqliteDb& db, int64_t now) {
    // Set before the work, so a clean-up that fails is tried again an hour later and not with the
    // next batch.
    lastCleanup = now;
    SqliteTransaction transaction(db);
    // A row whose expiry equals now stays until a later clean-up. Scores and buckets go in one
    // transaction, since CountHigher adds up both.
    db.Prepare("DELETE FROM scores WHERE expires_at > 0 AND expires_at < ?1").Bind(1, now).Run();
    db.Prepare("DELETE FROM score_buckets WHERE expires_at > 0 AND expires_at < ?1").Bind(1, now).Run();
    transaction.Commit();
}

StoredPage SqliteStore::LoadPage(const SpanKey& span, PageStart start, const std::string& player, int rows) {
    Lease db(*this);
    // One read transaction, so the counts and the rows see the same board.
    (*db).Prepare("BEGIN").Run();
    // Ends the read on every way out, exceptions included. It is declared after the Lease, so it
    // runs before the connection goes back to the pool.
    struct EndRead {
        SqliteDb& db;
        ~EndRead() {
            try {
                db.Prepare("COMMIT").Run();
            } catch (const StoreError&) {
            }
        }
    } endRead{*db};

    StoredPage page;
    int64_t ownSeq = 0;
    {
        SqliteStatement own =
            (*db).Prepare("SELECT player, score, seq, set_at FROM scores WHERE board = ?1 AND span = ?2 AND player = ?3");
        own.Bind(1, span.board).Bind(2, span.span).Bind(3, player);
        if (own.Step()) {
            page.own = ReadScoreRow(own);
            ownSeq = own.Int(2);
        }
    }
    const int64_t higherThanOwn = page.own ? CountHigher(*db, span, page.own->score) : 0;
    // Equal scores share a rank: in 900, 700, 700, 500 both 700s are 2nd and the 500 is 4th.
    if (page.own) page.own->rank = higherThanOwn + 1;

    // A player without a score on this board gets its top, whatever start was asked for.
    if (start == PageStart::Top || !page.own) {
        SqliteStatement top = (*db).Prepare(
            "SELECT player, score, seq, set_at FROM scores WHERE board = ?1 AND span = ?2 "
            "ORDER BY score DESC, seq ASC LIMIT ?3");
        top.Bind(1, span.board).Bind(2, span.span).Bind(3, int64_t{rows});
        while (top.Step()) page.rows.push_back(ReadScoreRow(top));
        page.offset = 0;
    } else {
        std::vector<ScoreRow> before;  // nearest first
        {
            // Reads away from the player, so LIMIT keeps the nearest rows. Both sides fetch up to
            // a full page, because how the page is split is decided once both sizes are known.
            SqliteStatement query = (*db).Prepare(
                "SELECT player, score, seq, set_at FROM scores WHERE board = ?1 AND span = ?2 "
                "AND (score > ?3 OR (score = ?3 AND seq < ?4)) ORDER BY score ASC, seq DESC LIMIT ?5");
            query.Bind(1, span.board).Bind(2, span.span).Bind(3, page.own->score).Bind(4, ownSeq).Bind(5, int64_t{rows});
            while (query.Step()) before.push_back(ReadScoreRow(query));
        }
        std::vector<ScoreRow> after;  // the player first
        {
            // The seq >= test takes in the player's own row, which comes first here.
            SqliteStatement query = (*db).Prepare(
                "SELECT player, score, seq, set_at FROM scores WHERE board = ?1 AND span = ?2 "
                "AND (score < ?3 OR (score = ?3 AND seq >= ?4)) ORDER BY score DESC, seq ASC LIMIT ?5");
            query.Bind(1, span.board).Bind(2, span.span).Bind(3, page.own->score).Bind(4, ownSeq).Bind(5, int64_t{rows});
            while (query.Step()) after.push_back(ReadScoreRow(query));
        }
        // A position counts rows from 0, unlike a rank: in 900, 700, 700, 500 the second 700 has
        // position 2, one higher score plus one equal score reached earlier.
        int64_t ownPosition = higherThanOwn;  // and the equal scores reached before
        {
            SqliteStatement count = (*db).Prepare(
                "SELECT COUNT(*) FROM scores WHERE board = ?1 AND span = ?2 AND score = ?3 AND seq < ?4");
            count.Bind(1, span.board).Bind(2, span.span).Bind(3, page.own->score).Bind(4, ownSeq);
            if (count.Step()) ownPosition += count.Int(0);
        }
        const size_t taken = RowsBeforePlayer(before.size(), after.size(), rows);
        // Walks backwards to turn nearest first into board order: with 2 taken it adds before[1],
        // then before[0].
        for (size_t i = taken; i-- > 0;) page.rows.push_back(before[i]);
        for (size_t i = 0; i < after.size() && page.rows.size() < static_cast<size_t>(rows); ++i)
            page.rows.push_back(after[i]);
        // A player at position 10 with 4 rows before them on the page gives an offset of 6.
        page.offset = ownPosition - static_cast<int64_t>(taken);
    }
    // Counted afresh and not taken from the offset, since a page may begin among equal scores:
    // starting at the second 700 of 900, 700, 700 the offset is 2 and the rank is also 2.
    if (!page.rows.empty()) page.firstRank = CountHigher(*db, span, page.rows.front().score) + 1;
    return page;
}

AchievementRow SqliteStore::ReportAchievement(const std::string& player, const std::string& achievement,
                                              double progress, int64_t now) {
    Writer db(*this);
    // The upsert lets progress only rise, and completed_at keeps the first moment that 100 was
    // reached. Reports of 40, then 100 at time 5000, then 100 again leave 100 and 5000.
    SqliteTransaction transaction(*db);
    (*db).Prepare(
             "INSERT INTO achievements(player, achievement, progress, completed_at) "
             "VALUES(?1, ?2, ?3, CASE WHEN ?3 >= 100 THEN ?4 ELSE 0 END) "
             "ON CONFLICT(player, achievement) DO UPDATE SET progress = excluded.progress, "
             "completed_at = CASE WHEN achievements.completed_at = 0 THEN excluded.completed_at "
             "ELSE achievements.completed_at END WHERE excluded.progress > achievements.progress")
        .Bind(1, player)
        .Bind(2, achievement)
        .Bind(3, progress)
        .Bind(4, now)
        .Run();
    AchievementRow row{achievement, 0, 0};
    {
        // Reads back what is stored, which may differ from what was reported: a 30 sent after a 60
        // returns 60.
        SqliteStatement query =
            (*db).Prepare("SELECT progress, completed_at FROM achievements WHERE player = ?1 AND achievement = ?2");
        query.Bind(1, player).Bind(2, achievement);
        if (query.Step()) row = {achievement, query.Real(0), query.Int(1)};
    }
    transaction.Commit();
    return row;
}

std::vector<AchievementRow> SqliteStore::Achievements(const std::string& player) {
    Lease db(*this);
    SqliteStatement query = (*db).Prepare(
        "SELECT achievement, progress, completed_at FROM achievements WHERE player = ?1 ORDER BY achievement");
    query.Bind(1, player);
    std::vector<AchievementRow> rows;
    while (query.Step()) rows.push_back({query.Text(0), query.Real(1), query.Int(2)});
    return rows;
}

void SqliteStore::StoreEvents(const std::vector<AnalyticsEvent>& events) {
    Writer db(*this);
    // The events of one call are stored together or not at all. Their day comes from the time of
    // receipt, not from the client's clock.
    SqliteTransaction transaction(*db);
    for (const AnalyticsEvent& event : events) {
        (*db).Prepare(
                 "INSERT INTO events(received_at, day, name, params, client_time, session, player) "
                 "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
            .Bind(1, event.receivedAt)
            .Bind(2, DayText(event.receivedAt))
            .Bind(3, event.name)
            .Bind(4, nlohmann::json(event.params).dump())
            .Bind(5, event.clientTime)
            .Bind(6, event.session)
            .Bind(7, event.player)
            .Run();
    }
    transaction.Commit();
}

std::vector<EventCount> SqliteStore::CountEvents(int64_t since) {
    Lease db(*this);
    // since is included and need not fall at the start of a day, so the first day's count may
    // cover just part of it.
    SqliteStatement query = (*db).Prepare(
        "SELECT day, name, COUNT(*) FROM events WHERE received_at >= ?1 GROUP BY day, name ORDER BY day, name");
    query.Bind(1, since);
    std::vector<EventCount> counts;
    while (query.Step()) counts.push_back({query.Text(0), query.Text(1), query.Int(2)});
    return counts;
}

bool SqliteStore::Healthy() {
    try {
        // Waits for a free connection like any other read, so the answer can be delayed while all
        // of them are lent out.
        Lease db(*this);
        SqliteStatement query = (*db).Prepare("SELECT 1");
        return query.Step() && query.Int(0) == 1;
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace velmora::server
