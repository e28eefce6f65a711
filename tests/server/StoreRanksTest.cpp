// Both stores against a plain model of a board: a few hundred players
// reporting scores spread over many score buckets (and ties inside them),
// then pages from the top and around players, with every rank, must be what
// counting by hand gives. The embedded store's ranks come from its score
// buckets, so a bucket that missed a change shows here as a wrong rank.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

#include "server/PageWindow.h"
#include "server/RedisStore.h"
#include "server/SqliteDb.h"
#include "server/SqliteStore.h"
#include "support/ServiceUnderTest.h"

namespace velmora::server {
namespace {

using velmora::testing::RedisUnderTest;
using velmora::testing::StoreKind;
using velmora::testing::StoreName;
using velmora::testing::TempFolder;

const SpanKey kSpan{"single", "all", 0};

// Each player's best score and the report that first reached it.
class BoardModel {
public:
    void Report(const std::string& player, int64_t score) {
        ++moment;
        const auto found = best.find(player);
        if (found == best.end() || found->second.first < score) best[player] = {score, moment};
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> players;
        for (const auto& [player, entry] : best) players.push_back(player);
        std::sort(players.begin(), players.end(), [&](const std::string& a, const std::string& b) {
            const auto& x = best.at(a);
            const auto& y = best.at(b);
            return x.first != y.first ? x.first > y.first : x.second < y.second;
        });
        return players;
    }

    int64_t Rank(const std::string& player) const {
        const int64_t score = best.at(player).first;
        return 1 + std::count_if(best.begin(), best.end(), [&](const auto& entry) { return entry.second.first > score; });
    }

    // "rank:score:player" for each row of a page starting at offset.
    std::string Rows(const std::vector<std::string>& order, size_t offset, int rows) const {
        std::string text;
        for (size_t i = offset; i < order.size() && i < offset + rows; ++i)
            text += std::to_string(Rank(order[i])) + ":" + std::to_string(best.at(order[i]).first) + ":" + order[i] + " ";
        return text;
    }

    std::string PageAround(const std::string& player, int rows) const {
        const std::vector<std::string> order = Order();
        const size_t position = std::find(order.begin(), order.end(), player) - order.begin();
        const size_t before = std::min<size_t>(position, rows);
        const size_t after = std::min<size_t>(order.size() - position, rows);
        return Rows(order, position - RowsBeforePlayer(before, after, rows), rows);
    }

    std::string Top(int rows) const { return Rows(Order(), 0, rows); }

private:
    std::map<std::string, std::pair<int64_t, int64_t>> best;
    int64_t moment = 0;
};

std::string Rows(StoredPage page) {
    AssignRanks(page);
    std::string text;
    for (const ScoreRow& row : page.rows)
        text += std::to_string(row.rank) + ":" + std::to_string(row.score) + ":" + row.player + " ";
    return text;
}

class StoreRanksTest : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        if (GetParam() == StoreKind::Redis) {
            redis = std::make_unique<RedisUnderTest>();
            store = std::make_unique<RedisStore>(redis->Address(), 2);
        } else {
            store = std::make_unique<SqliteStore>(SqlitePath(), 2);
        }
    }
    std::string SqlitePath() const { return folder.Path() + "/velmora-service.sqlite"; }

    // Scores from 1 to 5000 cross buckets of one score and buckets 16 wide;
    // a few hundred players make ties inside both.
    void PlayABoard(BoardModel& model, int players, int reports) {
        std::mt19937 random(12345);
        for (int i = 0; i < reports; ++i) {
            const std::string player = "p" + std::to_string(random() % players);
            const int64_t score = random() % 4 == 0 ? 4000 + random() % 40 : 1 + random() % 5000;
            store->ReportScore({kSpan}, player, score, 1798000000 + i);
            model.Report(player, score);
        }
    }

    void ExpectPagesAsModelled(const BoardModel& model) {
        EXPECT_EQ(Rows(store->LoadPage(kSpan, PageStart::Top, "", 100)), model.Top(100));
        EXPECT_EQ(Rows(store->LoadPage(kSpan, PageStart::Top, "", 7)), model.Top(7));
        const std::vector<std::string> order = model.Order();
        for (size_t i = 0; i < order.size(); i += 17) {
            const StoredPage page = store->LoadPage(kSpan, PageStart::AroundPlayer, order[i], 25);
            EXPECT_EQ(Rows(page), model.PageAround(order[i], 25)) << "around " << order[i];
            ASSERT_TRUE(page.own) << order[i];
            EXPECT_EQ(page.own->rank, model.Rank(order[i])) << order[i];
        }
    }

    TempFolder folder;
    std::unique_ptr<RedisUnderTest> redis;
    std::unique_ptr<Store> store;
};

TEST_P(StoreRanksTest, PagesAndRanksAreWhatCountingByHandGives) {
    BoardModel model;
    PlayABoard(model, 300, 1200);
    ExpectPagesAsModelled(model);
}

TEST(SqliteStoreRanksTest, ADatabaseFromBeforeTheScoreBucketsGetsThemFromItsScores) {
    TempFolder folder;
    const std::string path = folder.Path() + "/velmora-service.sqlite";
    BoardModel model;
    {
        SqliteStore store(path, 1);
        std::mt19937 random(7);
        for (int i = 0; i < 300; ++i) {
            const std::string player = "p" + std::to_string(i % 120);
            const int64_t score = 1 + random() % 3000;
            store.ReportScore({kSpan}, player, score, 1798000000 + i);
            model.Report(player, score);
        }
    }
    {
        SqliteDb db(path);  // as an older server left it: scores, no buckets
        db.Execute("DELETE FROM score_buckets; PRAGMA user_version = 0;");
    }
    SqliteStore store(path, 1);
    EXPECT_EQ(Rows(store.LoadPage(kSpan, PageStart::Top, "", 100)), model.Top(100));
    const std::vector<std::string> order = model.Order();
    const StoredPage page = store.LoadPage(kSpan, PageStart::AroundPlayer, order[60], 10);
    EXPECT_EQ(Rows(page), model.PageAround(order[60], 10));
    ASSERT_TRUE(page.own);
    EXPECT_EQ(page.own->rank, model.Rank(order[60]));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreRanksTest,
                         ::testing::Values(StoreKind::Sqlite, StoreKind::Redis),
                         [](const auto& info) { return StoreName(info.param); });

}  // namespace
}  // namespace velmora::server
