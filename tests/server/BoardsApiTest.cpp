// Score reports and leaderboard pages: spans, starts, ties and the own row.
#include <nlohmann/json.hpp>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using BoardsApiTest = ApiTest;

// The page is asked for as the given player, which is what decides whose row comes back as "own".
// The query goes into the path as it stands, so callers pass it already in URL form, with "&"
// between its parts.
json Page(ServiceUnderTest& service, const Player& player, const std::string& query) {
    return service.Json("GET", "/v1/boards/single?" + query, &player);
}

// "rank:score:name" per row, for comparing whole pages at a glance.
std::string Rows(const json& page, const std::map<std::string, std::string>& names) {
    std::string text;
    for (const json& row : page.at("rows")) {
        // The separator goes before each row but the first, so a page with no rows gives an empty
        // text.
        if (!text.empty()) text += " ";
        // Names are looked up by player id, and at() throws for an id the test did not register,
        // so a row of an unexpected player fails the test instead of printing blank.
        text += std::to_string(row.at("rank").get<int>()) + ":" + std::to_string(row.at("score").get<int64_t>()) +
                ":" + names.at(row.at("player"));
    }
    return text;
}

// One player's reports in turn, 120, 80, 120 and 300: only the first and the last may change the
// stored row, in its score as well as its time.
TEST_P(BoardsApiTest, AReportShowsInEverySpanAndOnlyAHigherScoreReplacesIt) {
    const Player ann = service->CreatePlayer("Ann");
    service->ReportScore(ann, "single", 120);
    for (const char* span : {"daily", "weekly", "all-time"}) {
        const json page = Page(*service, ann, std::string("span=") + span);
        EXPECT_EQ(page.at("span"), span);
        ASSERT_EQ(page.at("rows").size(), 1u) << span;
        EXPECT_EQ(page["rows"][0].at("score"), 120) << span;
        EXPECT_EQ(page["rows"][0].at("rank"), 1) << span;
        EXPECT_EQ(page.at("own").at("player"), ann.id) << span;
    }
    // Kept from the first report, as the reference for the two time checks further down.
    const int64_t firstTime = Page(*service, ann, "span=daily")["rows"][0].at("time");
    service->ReportScore(ann, "single", 80);
    EXPECT_EQ(Page(*service, ann, "span=all-time")["rows"][0].at("score"), 120) << "a lower score is not kept";
    // The pause is longer than a second, so a time wrongly replaced by the equal report would
    // differ from firstTime even when counted in whole seconds. Without it the check below could
    // pass by chance, and the later check for a strictly greater time could fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    service->ReportScore(ann, "single", 120);
    EXPECT_EQ(Page(*service, ann, "span=weekly")["rows"][0].at("time"), firstTime)
        << "an equal score keeps the time it was first reached";
    service->ReportScore(ann, "single", 300);
    EXPECT_EQ(Page(*service, ann, "span=daily")["rows"][0].at("score"), 300);
    EXPECT_GT(Page(*service, ann, "span=daily")["rows"][0].at("time").get<int64_t>(), firstTime);
    EXPECT_EQ(service->Json("GET", "/v1/boards/total?span=daily", &ann).at("rows").size(), 0u)
        << "each board keeps its own scores";
}

// A rank is one more than the number of players with a strictly higher score. Dee's 150 is rank 1,
// the three players at 100 have one score above them and share rank 2, and the two at 90 have four
// above them and share rank 5; ranks 3, 4 and 6 are not given out.
TEST_P(BoardsApiTest, TiesShareARankAndTheFirstToReachAScoreComesFirst) {
    std::map<std::string, std::string> names;
    // Creates the player and reports at once, so the order of the calls below is the order in
    // which tied scores are reached: Ann, Bob, then Eve at 100, and Cid before Fay at 90.
    auto player = [&](const std::string& name, int64_t score) {
        const Player p = service->CreatePlayer(name);
        names[p.id] = name;
        service->ReportScore(p, "single", score);
        return p;
    };
    const Player ann = player("Ann", 100);
    player("Bob", 100);
    player("Cid", 90);
    player("Dee", 150);
    const Player eve = player("Eve", 100);
    const Player fay = player("Fay", 90);
    EXPECT_EQ(Rows(Page(*service, ann, "span=daily&start=top"), names),
              "1:150:Dee 2:100:Ann 2:100:Bob 2:100:Eve 5:90:Cid 5:90:Fay");
    // Three rows cut through the tie at 100: Eve is left out because she reached it last.
    EXPECT_EQ(Rows(Page(*service, ann, "span=all-time&start=top&rows=3"), names), "1:150:Dee 2:100:Ann 2:100:Bob");
    // A page that starts inside a tie still ranks its first row by the scores above it.
    EXPECT_EQ(Rows(Page(*service, eve, "span=weekly&start=player&rows=2"), names), "2:100:Bob 2:100:Eve");
    // Fay is the sixth row, yet her rank is 5, since Cid just above her has the same score and
    // does not count.
    EXPECT_EQ(Rows(Page(*service, fay, "span=weekly&start=player&rows=1"), names), "5:90:Fay");
}

// The expected pages follow from a first row at the player's index minus half the rows, rounded
// down, then moved to stay within the board. For p5 with 4 rows that is 5 - 2 = 3, so p3 to p6;
// with 5 rows it is again 3, so p3 to p7.
TEST_P(BoardsApiTest, APageAroundThePlayerHoldsThePlayerNearItsMiddle) {
    std::map<std::string, std::string> names;
    std::vector<Player> players;
    for (int i = 0; i < 10; ++i) {  // p0 has the highest score, p9 the lowest
        const Player p = service->CreatePlayer("p" + std::to_string(i));
        names[p.id] = "p" + std::to_string(i);
        // Scores run from 1000 down to 910 in steps of 10 with no ties, so the player at index i
        // has rank i + 1.
        service->ReportScore(p, "single", 1000 - i * 10);
        players.push_back(p);
    }
    struct Case {
        int player;
        const char* query;
        const char* rows;
    };
    // Near either end the page shifts instead of shrinking: p1 would start at -1 and starts at 0,
    // p9 would start at 7 and starts at 6, so both still get 4 rows. Only a page larger than the
    // board, 100 rows for 10 players, comes back shorter than asked.
    const Case cases[] = {
        {5, "rows=4", "4:970:p3 5:960:p4 6:950:p5 7:940:p6"},
        {5, "rows=5", "4:970:p3 5:960:p4 6:950:p5 7:940:p6 8:930:p7"},
        {0, "rows=4", "1:1000:p0 2:990:p1 3:980:p2 4:970:p3"},
        {1, "rows=4", "1:1000:p0 2:990:p1 3:980:p2 4:970:p3"},
        {9, "rows=4", "7:940:p6 8:930:p7 9:920:p8 10:910:p9"},
        {8, "rows=4", "7:940:p6 8:930:p7 9:920:p8 10:910:p9"},
        {3, "rows=1", "4:970:p3"},
        {4, "rows=100", "1:1000:p0 2:990:p1 3:980:p2 4:970:p3 5:960:p4 6:950:p5 7:940:p6 8:930:p7 9:920:p8 10:910:p9"},
    };
    for (const Case& c : cases) {
        const json page = Page(*service, players[c.player], std::string("span=daily&start=player&") + c.query);
        EXPECT_EQ(Rows(page, names), c.rows) << "p" << c.player << " " << c.query;
        EXPECT_EQ(page.at("own").at("player"), players[c.player].id);
        EXPECT_EQ(page.at("own").at("rank"), c.player + 1);
    }
}

TEST_P(BoardsApiTest, TheOwnRowComesWithEveryPageAndIsNullWithoutAScore) {
    std::vector<Player> players;
    for (int i = 0; i < 5; ++i) {
        players.push_back(service->CreatePlayer("p" + std::to_string(i)));
        // Scores fall from 500 to 496, which puts the last player at rank 5, outside a top page of
        // two rows.
        service->ReportScore(players.back(), "single", 500 - i);
    }
    const json top = Page(*service, players[4], "span=all-time&start=top&rows=2");
    EXPECT_EQ(top.at("rows").size(), 2u);
    // The whole object is compared, so a missing or an extra member fails too. The time cannot be
    // known beforehand and is therefore taken from the answer itself.
    EXPECT_EQ(top.at("own"), (json{{"player", players[4].id}, {"score", 496}, {"rank", 5},
                                   {"time", top.at("own").at("time")}}));
    const Player newcomer = service->CreatePlayer("New");
    const json withoutScore = Page(*service, newcomer, "span=all-time&start=player&rows=3");
    EXPECT_TRUE(withoutScore.at("own").is_null());
    EXPECT_EQ(withoutScore.at("rows").size(), 3u) << "a player without a score sees the top";
    EXPECT_EQ(withoutScore["rows"][0].at("player"), players[0].id);
}

// Ann sends all the cases in order to one service, so the accepted scores add up to the state that
// the page checks after the loop rely on.
TEST_P(BoardsApiTest, ReportsAndPagesRefuseWhatTheBoardDoesNotAllow) {
    const Player ann = service->CreatePlayer("Ann");
    struct Case {
        std::string path;
        std::string body;
        int status;
    };
    // The single board takes whole numbers from 1 to 1000000, and both the ends and their
    // neighbours 0 and 1000001 are tried. 18446744073709551615 is 2^64 - 1, which would turn into
    // -1 if forced into a signed 64-bit number. The total board has a higher limit and takes
    // 9007199254740991.
    const Case cases[] = {
        {"/v1/boards/nosuch/scores", R"({"score":5})", 404},
        {"/v1/boards/single/scores", R"({"score":0})", 400},
        {"/v1/boards/single/scores", R"({"score":-3})", 400},
        {"/v1/boards/single/scores", R"({"score":1000001})", 400},
        {"/v1/boards/single/scores", R"({"score":18446744073709551615})", 400},
        {"/v1/boards/single/scores", R"({"score":12.5})", 400},
        {"/v1/boards/single/scores", R"({"score":"12"})", 400},
        {"/v1/boards/single/scores", R"({"score":true})", 400},
        {"/v1/boards/single/scores", R"({"points":12})", 400},
        {"/v1/boards/single/scores", R"([12])", 400},
        {"/v1/boards/single/scores", R"({"score":1000000})", 200},
        {"/v1/boards/single/scores", R"({"score":1})", 200},
        {"/v1/boards/total/scores", R"({"score":9007199254740991})", 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(service->Send("POST", c.path, &ann, c.body)->status, c.status) << c.path << " " << c.body;
    EXPECT_EQ(service->Send("POST", "/v1/boards/single/scores", nullptr, R"({"score":5})")->status, 401);
    // The score of 1 was answered 200 after 1000000 had been stored: a lower report is accepted as
    // a request but does not replace the best.
    EXPECT_EQ(Page(*service, ann, "span=all-time")["rows"][0].at("score"), 1000000);
    // 9007199254740991 is 2^53 - 1, the end of the range in which a double holds every whole
    // number exactly.
    EXPECT_EQ(service->Json("GET", "/v1/boards/total", &ann)["rows"][0].at("score"), 9007199254740991)
        << "the largest exact score travels whole";
    // The values 0 and 101 lie just outside the range of rows; 1 and 100 are used as valid sizes
    // in the test of the page around the player.
    for (const char* query : {"span=monthly", "start=middle", "rows=0", "rows=101", "rows=x", "rows=-1"})
        EXPECT_EQ(service->Send("GET", std::string("/v1/boards/single?") + query, &ann)->status, 400) << query;
    EXPECT_EQ(service->Send("GET", "/v1/boards/nosuch", &ann)->status, 404);
    EXPECT_EQ(service->Send("GET", "/v1/boards/single", nullptr)->status, 401);
}

// The clock is handed over at start, so each move in time is a stop and a new start. The players
// and scores must outlast these restarts, and the tokens made before the first one go on being
// used.
TEST_P(BoardsApiTest, ANewDayAndANewWeekStartEmptyWhileAllTimeKeepsEverything) {
    const Player ann = service->CreatePlayer("Ann");
    const Player bob = service->CreatePlayer("Bob");
    // Sunday 2026-12-27 23:59:00 UTC, the last minute of ISO week 52.
    const int64_t sunday = 1798415940;
    service->Stop();
    service->Start({"--clock", std::to_string(sunday)});
    service->ReportScore(ann, "single", 500);
    service->Stop();
    // Two minutes after 23:59:00 is Monday 00:01:00, which crosses the day and the week boundary
    // at once.
    service->Start({"--clock", std::to_string(sunday + 120)});  // Monday of week 53
    EXPECT_EQ(Page(*service, ann, "span=daily").at("rows").size(), 0u);
    EXPECT_EQ(Page(*service, ann, "span=weekly").at("rows").size(), 0u);
    EXPECT_EQ(Page(*service, ann, "span=all-time")["rows"][0].at("score"), 500);
    service->ReportScore(ann, "single", 200);
    service->ReportScore(bob, "single", 300);
    service->Stop();
    service->Start({"--clock", std::to_string(sunday + 120 + 86400)});  // Tuesday, same week
    // Monday's two reports are gone from the daily board but still count for the week, as only the
    // day has changed.
    EXPECT_EQ(Page(*service, ann, "span=daily").at("rows").size(), 0u);
    const json weekly = Page(*service, ann, "span=weekly");
    ASSERT_EQ(weekly.at("rows").size(), 2u);
    EXPECT_EQ(weekly["rows"][0].at("player"), bob.id);
    EXPECT_EQ(weekly.at("own").at("score"), 200) << "the week keeps its own best, not the all-time one";
    EXPECT_EQ(Page(*service, ann, "span=all-time").at("own").at("score"), 500);
}

}  // namespace

// The tests above are only patterns until they are instantiated; this runs each of them once per
// store.
VELMORA_ON_BOTH_STORES(BoardsApiTest);

}  // namespace velmora::testing
