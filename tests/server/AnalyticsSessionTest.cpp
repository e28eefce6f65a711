// The analytics session against the real velmora-server (SQLite), and its
// queue file: batches, events kept while the service is away, the bound,
// values cut to what the service takes, damaged files set aside.
#include "platform/net/AnalyticsSession.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ApiFixture.h"
#include "support/StoredEvents.h"
#include "tests/support/DiskFlushes.h"

namespace {
// Flushes to the disk by this process (the service under test is another).
int& flushes = velmora::testing::diskFlushes;
}  // namespace

namespace velmora::testing {
namespace {

namespace fs = std::filesystem;
using engine::AnalyticsSession;
using engine::HttpClient;
using engine::ServiceClient;

// The names in queue order, oldest first, so one comparison checks both content and order.
std::vector<std::string> Names(const AnalyticsSession& session) {
    std::vector<std::string> names;
    for (const engine::ServiceEvent& event : session.Pending()) names.push_back(event.name);
    return names;
}

// A file set aside is known by the ".damaged-" in its name. The entry's type isn't looked at, so
// folders and pipes that were set aside count as well.
std::vector<std::string> DamagedFilesIn(const std::string& folder) {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// A session as a launch of the game holds it: its own clock, frames of
// 1/60 s, the HTTP client polled each frame.
class Launch {
public:
    // An empty service address makes an offline launch. The session is started here, so a test can
    // log events at once; events already in the queue file are pending as soon as the constructor
    // returns.
    Launch(const std::string& serviceUrl, const std::string& queueFile, size_t bound = 1000)
        : http(false), client(http, serviceUrl), session(client, queueFile, bound) {
        session.StartSession("KEY", false);
    }
    // Runs the frames without sleeping, so only the session's clock moves on: half a second is 30
    // frames and takes hardly any real time.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) Frame();
    }
    // Frames until the condition holds, at most a few seconds of real time.
    bool FramesUntil(const std::function<bool()>& condition) {
        // The condition is checked before each frame, so one that already holds costs none. The
        // 6000 frames are 100 s on the session's clock, enough to outlast its pauses between
        // tries.
        for (int i = 0; i < 6000 && !condition(); ++i) {
            Frame();
            // The service is another process and needs real time to answer. The clock runs about
            // eight times as fast as these sleeps.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // The HTTP client is polled before the session is updated, so an answer that has arrived can
    // be acted on in the same frame.
    void Frame() {
        clock += 1.0 / 60.0;
        http.Poll();
        session.Update(clock);
    }
    // The order of these three matters: the client is built on http and the session on the client,
    // and they are destroyed the other way round.
    HttpClient http;
    ServiceClient client;
    AnalyticsSession session;
    double clock = 0;
};

class AnalyticsSessionTest : public ::testing::Test {
protected:
    // The service's log is printed only for a failed test, while the service still exists.
    void TearDown() override {
        if (HasFailure() && service) std::cerr << "server log:\n" << service->Log();
    }
    // All launches in a test share this path, which is how a later one finds what an earlier one
    // left.
    std::string QueueFile() const { return folder.Path() + "/analytics-queue.json"; }
    // Counts how often the path appears in the service's log, taking one mention as one request.
    int EventRequests() const {
        const std::string log = service->Log();
        int count = 0;
        for (size_t at = log.find("/v1/events"); at != std::string::npos; at = log.find("/v1/events", at + 1)) ++count;
        return count;
    }

    TempFolder folder;
    // Each test starts its own service, so the stored events are those of this test alone.
    std::unique_ptr<ServiceUnderTest> service =
        std::make_unique<ServiceUnderTest>(StoreKind::Sqlite, kNoRateLimits);
};

TEST_F(AnalyticsSessionTest, EventsLoggedTogetherReachTheServiceInOneBatchWithTheirParameters) {
    Launch game(service->BaseUrl(), QueueFile());
    game.session.LogEvent("Main_Menu", {}, 1798000000);
    game.session.LogEvent("Crosspromo_Ad_Show", {{"Ad", "https://x.example/a.png"}, {"Url", "com.example.two"}},
                          1798000001);
    // Half a second passes between the events, and the third still has to join the first two in a
    // single request.
    game.Frames(0.5);
    game.session.LogEvent("Playing", {}, 1798000002);
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
    const std::vector<StoredEvent> stored = StoredEvents(*service);
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].name, "Main_Menu");
    EXPECT_EQ(stored[1].name, "Crosspromo_Ad_Show");
    // The parameters are compared as a map, so their order doesn't matter.
    EXPECT_EQ(stored[1].params, (std::map<std::string, std::string>{{"Ad", "https://x.example/a.png"},
                                                                     {"Url", "com.example.two"}}));
    EXPECT_EQ(stored[1].time, 1798000001);
    EXPECT_EQ(stored[2].name, "Playing");
    for (const StoredEvent& event : stored) EXPECT_EQ(event.session, game.session.SessionId());
    EXPECT_EQ(EventRequests(), 1) << "events within the gathering time go together";
}

TEST_F(AnalyticsSessionTest, EventsLoggedWhileTheServiceIsDownGoOutOnceItIsBack) {
    // The port is noted so that the service can come back on it: the launch keeps the address it
    // was built with.
    const int port = service->Port();
    service->Stop();
    Launch game(service->BaseUrl(), QueueFile());
    game.session.LogEvent("Main_Menu", {}, 1798000000);
    game.session.LogEvent("Gift_Open", {}, 1798000001);
    // 1200 frames on the session's clock, enough for several tries. A refused try must leave the
    // events in the queue, in their order.
    game.Frames(20);  // several tries, all refused
    EXPECT_EQ(Names(game.session), (std::vector<std::string>{"Main_Menu", "Gift_Open"}));
    EXPECT_TRUE(fs::exists(QueueFile())) << "kept for a later launch";
    service->Start({"--port", std::to_string(port)});
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }))
        << "sent within the longest wait between tries";
    EXPECT_EQ(StoredEventNames(*service), (std::vector<std::string>{"Main_Menu", "Gift_Open"}));
}

TEST_F(AnalyticsSessionTest, AfterThePlayersTokenIsRefusedTheEventsGoWithoutIt) {
    Launch game(service->BaseUrl(), QueueFile());
    // The service doesn't know this token and answers 401. The session then has to send the same
    // events without it rather than drop them or repeat the token for ever.
    game.client.SetCredentials(engine::ServiceCredentials{service->BaseUrl(), "0123456789abcdef01234567", "0.stale"});
    game.session.LogEvent("Main_Menu", {}, 1798000000);
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
    EXPECT_EQ(StoredEventNames(*service), std::vector<std::string>{"Main_Menu"});
    EXPECT_NE(service->Log().find(" 401 "), std::string::npos) << "the first try carried the token";
}

TEST_F(AnalyticsSessionTest, BackFromTheBackgroundTheNextTryComesAtOnce) {
    const int port = service->Port();
    service->Stop();
    Launch game(service->BaseUrl(), QueueFile());
    game.session.LogEvent("Main_Menu", {}, 1798000000);
    // Waits for a try to begin and then to end. The service is down, so the event stays queued and
    // the session enters its pause.
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Sending(); }));
    ASSERT_TRUE(game.FramesUntil([&] { return !game.session.Sending(); })) << "refused";
    service->Start({"--port", std::to_string(port)});
    // The service is up again, but one second is shorter than the pause, so no new try may have
    // begun.
    game.Frames(1);
    EXPECT_FALSE(game.session.Sending()) << "waiting out the pause between tries";
    game.session.RetrySoon();
    // One frame has to be enough: RetrySoon ends the pause and the next Update sends.
    game.Frame();
    EXPECT_TRUE(game.session.Sending());
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
}

TEST_F(AnalyticsSessionTest, EventsOfAnOfflineLaunchAreSentByTheNextOne) {
    {
        Launch offline("", QueueFile());
        offline.session.LogEvent("Main_Menu", {}, 1798000000);
        offline.session.LogEvent("Quit_Game", {}, 1798000001);
        offline.Frames(1);
        // The launch ends with this block, so its queue is in the file before the next launch
        // reads it.
        offline.session.Store();  // the game quits
    }
    Launch online(service->BaseUrl(), QueueFile());
    // Checked before any frame has run: the events come from the file.
    EXPECT_EQ(Names(online.session), (std::vector<std::string>{"Main_Menu", "Quit_Game"}));
    ASSERT_TRUE(online.FramesUntil([&] { return online.session.Pending().empty(); }));
    EXPECT_EQ(StoredEventNames(*service), (std::vector<std::string>{"Main_Menu", "Quit_Game"}));
    // Three seconds of frames, because this launch is still alive when the next one reads the
    // file. The empty queue must get there without a call to Store.
    online.Frames(3);  // the emptied queue reaches the file
    Launch next(service->BaseUrl(), QueueFile());
    EXPECT_TRUE(next.session.Pending().empty()) << "nothing is sent twice";
}

// The queue is kept in its file in the frames of play (a run's end logs its
// events): a busy disk must not hold up the frame, so keeping it waits for
// no flush; the next launch still finds the events.
TEST_F(AnalyticsSessionTest, KeepingTheQueueInItsFileDoesNotWaitForTheDisk) {
    {
        Launch offline("", QueueFile());
        offline.session.LogEvent("Game_Over", {}, 1798000000);
        // Set to zero after the launch is built, so that the count covers the frames, the store at
        // the end and the launch's destruction, but not its start.
        flushes = 0;
        offline.Frames(1);
        // The file must be there through the frames alone, before Store is called.
        ASSERT_TRUE(fs::exists(QueueFile())) << "kept in the frame after the event";
        offline.session.LogEvent("Main_Menu", {}, 1798000001);
        offline.Frames(3);
        offline.session.Store();  // the game quits
    }
    EXPECT_EQ(flushes, 0);
    Launch next("", QueueFile());
    EXPECT_EQ(Names(next.session), (std::vector<std::string>{"Game_Over", "Main_Menu"}));
}

TEST_F(AnalyticsSessionTest, PastTheBoundTheOldestEventsAreDroppedInMemoryAndInTheFile) {
    {
        Launch offline("", QueueFile(), 5);
        // Eight events with room for five: E1 to E3 are pushed out as the later ones arrive,
        // before anything is stored.
        for (int i = 1; i <= 8; ++i) offline.session.LogEvent("E" + std::to_string(i), {}, 1798000000 + i);
        EXPECT_EQ(Names(offline.session), (std::vector<std::string>{"E4", "E5", "E6", "E7", "E8"}));
        offline.session.Store();
    }
    Launch again("", QueueFile(), 5);
    EXPECT_EQ(Names(again.session), (std::vector<std::string>{"E4", "E5", "E6", "E7", "E8"}));
    // The bound also applies on loading: of the five events in the file, a launch with room for
    // three takes the last three.
    Launch smaller("", QueueFile(), 3);
    EXPECT_EQ(Names(smaller.session), (std::vector<std::string>{"E6", "E7", "E8"}))
        << "a file over the bound keeps its newest";
}

TEST_F(AnalyticsSessionTest, ALongQueueGoesOutInBatchesTheServiceTakes) {
    {
        Launch offline("", QueueFile());
        // The addresses alone add up to 250 * 250 = 62,500 bytes, more than one request may carry,
        // and 250 events are also over the limit on their number.
        for (int i = 0; i < 250; ++i)
            offline.session.LogEvent("Crosspromo_Ad_Show", {{"Ad", std::string(250, 'a')}, {"Url", "u"}}, i);
        offline.session.Store();
    }
    Launch online(service->BaseUrl(), QueueFile());
    ASSERT_TRUE(online.FramesUntil([&] { return online.session.Pending().empty(); }));
    EXPECT_EQ(StoredEvents(*service).size(), 250u);
    // With at most 100 events a request, 250 need at least three.
    EXPECT_GE(EventRequests(), 3) << "at most 100 events and 48 KB a request";
    // 413 is the answer to a body that is too large, so no batch may have been refused for its
    // size.
    EXPECT_EQ(service->Log().find(" 413 "), std::string::npos) << service->Log();
}

TEST_F(AnalyticsSessionTest, WhatTheServiceWouldRefuseIsCutBeforeItIsQueued) {
    Launch game(service->BaseUrl(), QueueFile());
    // 255 bytes and then a two-byte letter: the cut must not split it.
    const std::string longAddress = "https://x.example/" + std::string(237, 'a') + "\xC3\xA9" + "tail";
    AnalyticsSession::Params many{{"Ad", longAddress}, {"bad key", "x"}};
    // Adds pa to pt. With the address that makes 21 valid parameters, of which 16 may remain; the
    // key with a space is dropped as well.
    for (int i = 0; i < 20; ++i) many["p" + std::string(1, static_cast<char>('a' + i))] = "v";
    game.session.LogEvent("Crosspromo_Ad_Show", many, 1798000000);
    // A name with spaces and an empty name are refused when they are logged, so they don't reach
    // the queue or spoil the batch.
    game.session.LogEvent("Not a name", {}, 1798000000);
    game.session.LogEvent("", {}, 1798000000);
    EXPECT_EQ(Names(game.session), (std::vector<std::string>{"Crosspromo_Ad_Show"}));
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
    const std::vector<StoredEvent> stored = StoredEvents(*service);
    ASSERT_EQ(stored.size(), 1u) << "the service took the batch";
    EXPECT_EQ(stored[0].params.size(), 16u);
    EXPECT_EQ(stored[0].params.at("Ad"), longAddress.substr(0, 255));
    EXPECT_EQ(stored[0].params.count("bad key"), 0u);
}

TEST_F(AnalyticsSessionTest, AValueThatIsNotUtf8GoesOutAndIsKeptWithReplacementLetters) {
    // U+FFFD in UTF-8, the usual sign for bytes that can't be decoded.
    const std::string replacement = "\xEF\xBF\xBD";
    {
        Launch offline("", QueueFile());
        // The first value ends in the middle of a two-byte letter, and the second holds a byte
        // that UTF-8 doesn't use. The literal is split after \xFF because the b would otherwise be
        // read as another hex digit.
        offline.session.LogEvent("Crosspromo_Ad_Show", {{"Ad", "caf\xC3"}, {"Url", "a\xFF" "b"}}, 1798000000);
        offline.Frames(1);
        offline.session.Store();  // the game quits
    }
    Launch game(service->BaseUrl(), QueueFile());
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
    const std::vector<StoredEvent> stored = StoredEvents(*service);
    ASSERT_EQ(stored.size(), 1u) << "kept in the file and sent by the next launch";
    // The broken byte alone is replaced; the letters around it stay.
    EXPECT_EQ(stored[0].params.at("Ad"), "caf" + replacement);
    EXPECT_EQ(stored[0].params.at("Url"), "a" + replacement + "b");
}

// One way to spoil the queue file. The function puts the damaged thing at the path before a launch
// reads it.
struct DamagedFile {
    const char* what;
    std::function<void(const std::string& path)> make;
    size_t eventsKept;  // of the good events the file also holds
};

// The stream is a temporary and closes at the end of the statement, so the text is in the file
// before the next step opens it.
void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// An event with all four fields in order. It is put into damaged files too, to show that the
// damage and not the event decides.
const std::string kGoodEvent = R"({"name":"Main_Menu","params":{},"time":1798000000,"session":"s"})";

TEST_F(AnalyticsSessionTest, ADamagedOrOversizedQueueFileIsSetAsideOrSkippedNeverACrash) {
    // Several cases hold a good event, yet none is recovered, as the file as a whole isn't a
    // queue. The random bytes are given with their length because they begin with a zero byte. A
    // plain open of a pipe that nobody writes to would wait and hang the launch.
    const std::vector<DamagedFile> cases = {
        {"random bytes", [](const std::string& p) { WriteText(p, std::string("\x00\xff{[\x01", 5)); }, 0},
        {"cut off half way", [](const std::string& p) { WriteText(p, "{\"events\":[" + kGoodEvent); }, 0},
        {"a list, not an object", [](const std::string& p) { WriteText(p, "[" + kGoodEvent + "]"); }, 0},
        {"events not a list", [](const std::string& p) { WriteText(p, R"({"events":"Main_Menu"})"); }, 0},
        {"a folder in its place", [](const std::string& p) { fs::create_directory(p); }, 0},
        {"a pipe in its place", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }, 0},
        {"larger than any queue",
         [](const std::string& p) {
             // The JSON is valid and followed by as many spaces as the limit allows bytes, so the
             // file is over the limit by the length of the JSON. Its size is the only thing wrong
             // with it.
             WriteText(p, "{\"events\":[" + kGoodEvent + "]}" + std::string(AnalyticsSession::kMaxQueueFileBytes, ' '));
         },
         0},
    };
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, including what was set aside, so that the count of
        // one below belongs to this case. remove_all also copes with a folder.
        fs::remove_all(QueueFile());
        for (const std::string& old : DamagedFilesIn(folder.Path())) fs::remove_all(folder.Path() + "/" + old);
        c.make(QueueFile());
        Launch game("", QueueFile());
        EXPECT_EQ(game.session.Pending().size(), c.eventsKept);
        EXPECT_EQ(DamagedFilesIn(folder.Path()).size(), 1u) << "set aside for a look, not overwritten";
        game.session.LogEvent("Playing", {}, 1798000000);
        // Works only if the damaged thing has been moved out of the way, since the new queue goes
        // to the same path.
        game.session.Store();
        Launch next("", QueueFile());
        EXPECT_EQ(Names(next.session), std::vector<std::string>{"Playing"}) << "a fresh queue works again";
    }
}

TEST_F(AnalyticsSessionTest, UnreadableEventsInAGoodFileAreSkippedAndTheRestKept) {
    // Each breaks one rule: a name with a space, a parameter that isn't text, a time that isn't
    // whole, no time, and an entry that isn't an object.
    const std::vector<std::string> bad = {
        R"({"name":"Bad name","params":{},"time":1,"session":"s"})",
        R"({"name":"Playing","params":{"Score":5},"time":1,"session":"s"})",
        R"({"name":"Playing","params":{},"time":1.5,"session":"s"})",
        R"({"name":"Playing","params":{},"session":"s"})",
        R"("Playing")",
    };
    std::string list = kGoodEvent;
    for (const std::string& item : bad) list += "," + item;
    // The good event stands before and after the bad ones, so reading must carry on past them to
    // find the second.
    WriteText(QueueFile(), "{\"events\":[" + list + "," + kGoodEvent + "]}");
    Launch game(service->BaseUrl(), QueueFile());
    EXPECT_EQ(Names(game.session), (std::vector<std::string>{"Main_Menu", "Main_Menu"}));
    // The file as a whole is a valid queue, so single bad entries don't get it set aside.
    EXPECT_TRUE(DamagedFilesIn(folder.Path()).empty());
    ASSERT_TRUE(game.FramesUntil([&] { return game.session.Pending().empty(); }));
    EXPECT_EQ(StoredEventNames(*service), (std::vector<std::string>{"Main_Menu", "Main_Menu"}));
}

TEST_F(AnalyticsSessionTest, NothingIsTakenBeforeTheSessionStartsAndATimedEventCarriesItsSeconds) {
    // Built by hand, because Launch starts its session in the constructor and this test needs the
    // time before that.
    HttpClient http(false);
    ServiceClient client(http, "");
    AnalyticsSession session(client, QueueFile());
    session.LogEvent("Main_Menu", {}, 1798000000);
    // The update shows that the early event is not waiting somewhere to be queued or written
    // later.
    session.Update(10);
    EXPECT_TRUE(session.Pending().empty());
    EXPECT_FALSE(fs::exists(QueueFile()));
    session.StartSession("KEY", false);
    session.EndTimedEvent("Recording_Started", 1798000000);  // never started: ignored
    // Starting a timed event queues an event at once, without parameters. Ending it queues a
    // second one under the same name.
    session.LogTimedEvent("Recording_Started", 1798000000);
    session.EndTimedEvent("Recording_Started", 1798000042);
    ASSERT_EQ(session.Pending().size(), 2u);
    EXPECT_TRUE(session.Pending()[0].params.empty());
    // The seconds are the difference of the two times, 1798000042 - 1798000000 = 42, carried as
    // text like other parameters.
    EXPECT_EQ(session.Pending()[1].params,
              (std::vector<std::pair<std::string, std::string>>{{"seconds", "42"}}));
}

}  // namespace
}  // namespace velmora::testing
