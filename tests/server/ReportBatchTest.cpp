// The embedded store writes the score reports that arrive while one is being
// written in one transaction together. Each is answered only once that
// transaction is committed, and when it fails every report in it fails.
// A trigger holds a writer inside its transaction (at a gate the test opens)
// while the reports of a case queue up behind it, so each case is exactly
// one transaction.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "server/SqliteDb.h"
#include "server/SqliteStore.h"
#include "server/Spans.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace velmora::server {
namespace {

using velmora::testing::TempFolder;
using velmora::testing::WaitFor;

const SpanKey kSpan{"single", "all", 0};
constexpr int64_t kStart = 1798000000;
constexpr int64_t kDay = 86400;

// Where a writer's transaction stops until the test lets it go on.
class Gate {
public:
    void Pass() {
        std::unique_lock lock(mutex);
        ++held;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
        --held;
    }
    void Close() {
        std::lock_guard lock(mutex);
        open = false;
    }
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        changed.notify_all();
    }
    bool AwaitHolding() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return held > 0; });
    }

private:
    std::mutex mutex;
    std::condition_variable changed;
    bool open = true;
    int held = 0;
};

Gate gate;

void GateFunction(sqlite3_context* context, int, sqlite3_value**) {
    gate.Pass();
    sqlite3_result_int(context, 1);
}

// Every connection opened while the test runs knows test_gate().
int AddGateFunction(sqlite3* db, char**, const sqlite3_api_routines*) {
    return sqlite3_create_function(db, "test_gate", 0, SQLITE_UTF8, nullptr, GateFunction, nullptr, nullptr);
}

using AutoExtension = void (*)();

class ReportBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        sqlite3_auto_extension(reinterpret_cast<AutoExtension>(AddGateFunction));
        store = std::make_unique<SqliteStore>(Path(), 4);
        SqliteDb db(Path());
        db.Execute(
            "CREATE TRIGGER hold_writer BEFORE INSERT ON scores WHEN NEW.player LIKE 'gate-%' "
            "BEGIN SELECT test_gate(); END;"
            "CREATE TRIGGER refuse_report BEFORE INSERT ON scores WHEN NEW.player = 'refused' "
            "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    }
    void TearDown() override {
        gate.Open();
        store.reset();
        sqlite3_cancel_auto_extension(reinterpret_cast<AutoExtension>(AddGateFunction));
    }
    std::string Path() const { return folder.Path() + "/velmora-service.sqlite"; }

    // The score committed for the player, as another connection reads it.
    std::optional<int64_t> Committed(const std::string& player, const std::string& span = "all") const {
        SqliteDb db(Path());
        SqliteStatement query = db.Prepare("SELECT score FROM scores WHERE span = ?1 AND player = ?2");
        query.Bind(1, span).Bind(2, player);
        if (!query.Step()) return std::nullopt;
        return query.Int(0);
    }

    TempFolder folder;
    std::unique_ptr<SqliteStore> store;
};

struct Report {
    std::string player;
    int64_t score;
};

struct BatchCase {
    const char* what;
    std::vector<Report> reports;  // written together in one transaction
    bool accepted;
};

// In order, on one store: a refused transaction must not leave the writer
// stuck for the transactions after it.
const BatchCase kBatches[] = {
    {"three players", {{"ann", 10}, {"bob", 20}, {"cid", 30}}, true},
    {"one player three times keeps the best", {{"dan", 5}, {"dan", 9}, {"dan", 7}}, true},
    {"one refused report fails them all", {{"eve", 10}, {"refused", 20}, {"fay", 30}}, false},
    {"a lone report after a refused transaction", {{"gus", 40}}, true},
    {"a player of a refused transaction again", {{"eve", 11}, {"fay", 31}}, true},
};

int64_t BestOf(const BatchCase& batch, const std::string& player) {
    int64_t best = 0;
    for (const Report& report : batch.reports)
        if (report.player == player) best = std::max(best, report.score);
    return best;
}

TEST_F(ReportBatchTest, EachReportIsAnsweredAfterItsCommitAndAFailedTransactionFailsAllOfIt) {
    int caseNumber = 0;
    for (const BatchCase& batch : kBatches) {
        SCOPED_TRACE(batch.what);
        gate.Close();
        const std::string holder = "gate-" + std::to_string(caseNumber++);
        std::thread writer([&] { store->ReportScore({kSpan}, holder, 1, kStart); });
        ASSERT_TRUE(gate.AwaitHolding());

        struct Answer {
            bool accepted = false;
            std::optional<int64_t> committedWhenAnswered;
        };
        std::vector<Answer> answers(batch.reports.size());
        std::vector<std::thread> reporters;
        for (size_t i = 0; i < batch.reports.size(); ++i)
            reporters.emplace_back([&, i] {
                const Report& report = batch.reports[i];
                try {
                    store->ReportScore({kSpan}, report.player, report.score, kStart);
                    answers[i] = {true, Committed(report.player)};
                } catch (const StoreError&) {
                    answers[i] = {false, std::nullopt};
                }
            });
        const bool queued = WaitFor(10, [&] { return store->ReportsWaiting() == batch.reports.size(); });
        gate.Open();
        writer.join();
        for (std::thread& reporter : reporters) reporter.join();
        ASSERT_TRUE(queued) << "the reports did not queue behind the writer";
        EXPECT_EQ(Committed(holder), 1) << "the writer's own report";

        for (size_t i = 0; i < batch.reports.size(); ++i) {
            const Report& report = batch.reports[i];
            EXPECT_EQ(answers[i].accepted, batch.accepted) << report.player;
            if (batch.accepted)
                EXPECT_EQ(answers[i].committedWhenAnswered, BestOf(batch, report.player))
                    << report.player << " was answered before its commit";
            else
                EXPECT_EQ(Committed(report.player), std::nullopt) << report.player << " is kept from a refused report";
        }
    }
}

// Dropping the ended days and weeks follows a commit; when it fails the
// reports of that commit are kept and were accepted.
TEST_F(ReportBatchTest, AReportIsAcceptedWhenDroppingEndedSpansAfterItsCommitFails) {
    store->ReportScore(SpansAt("single", kStart), "ann", 10, kStart);
    SqliteDb(Path()).Execute(
        "CREATE TRIGGER keep_scores BEFORE DELETE ON scores BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
    const int64_t later = kStart + 30 * kDay;
    EXPECT_NO_THROW(store->ReportScore(SpansAt("single", later), "bob", 20, later));
    for (const SpanKey& span : SpansAt("single", later)) EXPECT_EQ(Committed("bob", span.span), 20) << span.span;
}

}  // namespace
}  // namespace velmora::server
