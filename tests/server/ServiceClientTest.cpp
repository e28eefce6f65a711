// The game's service client against the real velmora-server, and offline.
#include "platform/net/ServiceClient.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <thread>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using engine::HttpClient;
using engine::HttpStatus;
using engine::ServiceClient;
using engine::ServiceCredentials;

// Polls frame by frame until flag is set (at most a few seconds).
void Frames(HttpClient& http, const bool& flag) {
    // The flag is a reference to the caller's variable, set by a callback that runs inside Poll,
    // so it is read afresh each turn. A thousand turns of 2 ms sleep allow at least two seconds
    // before the wait is given up.
    for (int i = 0; i < 1000 && !flag; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A fatal failure ends only this function, not the test that called it; a test that cannot go
    // on without the answer checks for it again, as with Credentials() below.
    ASSERT_TRUE(flag) << "no answer";
}

TEST(ServiceClientTest, WithoutAnAddressEveryCallFailsAtOnceAsNoNetwork) {
    HttpClient http(false);
    ServiceClient service(http, "");
    EXPECT_FALSE(service.Configured());
    int failures = 0;
    // Generic, because each call hands back a result of its own type; all of them carry a response
    // and Ok().
    const auto count = [&](const auto& result) {
        EXPECT_EQ(result.response.status, HttpStatus::NoNetwork);
        EXPECT_FALSE(result.Ok());
        ++failures;
    };
    service.CreatePlayer("Ann", count);
    service.ReportScore("single", 5, count);
    service.LoadPage("single", engine::ServiceSpan::Daily, engine::ServiceStart::Player, 100, count);
    service.SendEvents({{"Main_Menu", {}, 0, "s"}}, count);
    service.CrossPromotion("com.example.one", 1080, 1920, count);
    // Download hands over the bare HttpResponse, with no result around it, so it cannot share the
    // lambda above.
    service.Download("https://example.com/x.png", [&](const engine::HttpResponse& r) {
        EXPECT_EQ(r.status, HttpStatus::NoNetwork);
        ++failures;
    });
    // A caller must not be called back while it is still inside its own call, so even a failure
    // known at once waits for the next Poll. The six are the five calls given count and the
    // download.
    EXPECT_EQ(failures, 0) << "not inside the call";
    http.Poll();
    EXPECT_EQ(failures, 6) << "in the next frame";
    EXPECT_EQ(service.LeaderboardsPageUrl(), "");
}

TEST(ServiceClientTest, CredentialsLiveInAFileOfTheirOwnReadableByTheUserOnly) {
    TempFolder folder;
    const ServiceCredentials credentials{"http://127.0.0.1:8787", "0123456789abcdef01234567", "0123.secret"};
    std::string error;
    ASSERT_TRUE(credentials.Save(folder.Path(), error)) << error;
    const std::string path = folder.Path() + "/" + ServiceCredentials::kFileName;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also holds; 0600 leaves reading and writing
    // to the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600);
    const auto loaded = ServiceCredentials::Load(folder.Path(), "http://127.0.0.1:8787");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->player, credentials.player);
    EXPECT_EQ(loaded->token, credentials.token);
    EXPECT_FALSE(ServiceCredentials::Load(folder.Path(), "https://other.example.com"))
        << "an account is never offered to another service";
    // Readable JSON, but the player is a number and the token is absent: Load must give nothing
    // rather than half an account. The unnamed stream is closed at the end of the statement, so
    // the text is on file before Load reads it.
    std::ofstream(path) << "{\"service\":\"http://127.0.0.1:8787\",\"player\":5}";
    EXPECT_FALSE(ServiceCredentials::Load(folder.Path(), "http://127.0.0.1:8787"));
    std::filesystem::remove(path);
    EXPECT_FALSE(ServiceCredentials::Load(folder.Path(), "http://127.0.0.1:8787"));
}

class ServiceClientOnServerTest : public ApiTest {};

// The steps share one account and build on each other: the page shows the score reported before
// it, and the download looks for the name set just before. Each therefore waits for its answer
// before the next begins.
TEST_P(ServiceClientOnServerTest, AGameSessionSignsInReportsAndReadsItsPage) {
    HttpClient http(false);
    // The slash is added on purpose: the credentials below must name the service without it.
    ServiceClient client(http, service->BaseUrl() + "/");
    bool done = false;

    client.ReportScore("single", 10, [&](const auto& result) {
        EXPECT_EQ(result.response.code, 401) << "signed out before an account exists";
        done = true;
    });
    Frames(http, done);

    // Cleared before the call, or Frames would return at once on the previous step's answer.
    done = false;
    client.CreatePlayer("Ann", [&](const auto& result) {
        // A failed ASSERT leaves the lambda before done is set, so Frames then uses up its turns
        // and fails as well.
        ASSERT_TRUE(result.Ok()) << result.response.error << result.response.body;
        EXPECT_EQ(result.value->service, service->BaseUrl());
        client.SetCredentials(*result.value);
        done = true;
    });
    Frames(http, done);
    ASSERT_TRUE(client.Credentials());

    done = false;
    client.ReportScore("single", 420, [&](const auto& result) { EXPECT_TRUE(result.Ok()); done = true; });
    Frames(http, done);

    done = false;
    client.LoadPage("single", engine::ServiceSpan::Daily, engine::ServiceStart::Player, 100, [&](const auto& result) {
        ASSERT_TRUE(result.Ok());
        // The report of 10 was refused, so 420 is the only score and stands at rank 1.
        ASSERT_EQ(result.value->rows.size(), 1u);
        EXPECT_EQ(result.value->rows[0].score, 420);
        EXPECT_EQ(result.value->rows[0].rank, 1);
        ASSERT_TRUE(result.value->own);
        EXPECT_EQ(result.value->own->player, client.Credentials()->player);
        done = true;
    });
    Frames(http, done);

    done = false;
    client.Profiles({client.Credentials()->player}, [&](const auto& result) {
        ASSERT_TRUE(result.Ok());
        ASSERT_EQ(result.value->size(), 1u);
        EXPECT_EQ(result.value->front().name, "Ann");
        done = true;
    });
    Frames(http, done);

    done = false;
    client.ReportAchievement("SCORE_500", 100, [&](const auto& result) {
        ASSERT_TRUE(result.Ok());
        EXPECT_EQ(result.value->progress, 100);
        EXPECT_GT(result.value->completedAt, 0);
        done = true;
    });
    Frames(http, done);

    done = false;
    client.SendEvents({{"Leaderboards_Send_Score", {{"Leaderboard", "1"}, {"Score", "420"}}, 1798000000, "s1"}},
                      [&](const auto& result) { EXPECT_TRUE(result.Ok()); done = true; });
    Frames(http, done);

    done = false;
    // The service accepts a name with markup in it; making it harmless is left to the page, which
    // is fetched next.
    client.Rename("<svg onload=alert(1)>", [&](const auto& result) { EXPECT_TRUE(result.Ok()); done = true; });
    Frames(http, done);

    done = false;
    client.Download(client.LeaderboardsPageUrl(), [&](const engine::HttpResponse& page) {
        EXPECT_TRUE(page.Succeeded());
        EXPECT_NE(page.body.find("&lt;svg onload=alert(1)&gt;"), std::string::npos);
        // This holds for the whole page, so an inline svg of the page's own would fail it too.
        EXPECT_EQ(page.body.find("<svg"), std::string::npos);
        done = true;
    });
    Frames(http, done);
}

TEST_P(ServiceClientOnServerTest, ACrossPromotionPictureAndARewardedCreativeCanBeFetched) {
    HttpClient http(false);
    ServiceClient client(http, service->BaseUrl());
    bool done = false;
    std::string picture;
    client.CrossPromotion("com.example.one", 1080, 1920, [&](const auto& result) {
        ASSERT_TRUE(result.Ok());
        EXPECT_NE(result.value->url, "com.example.one");
        // Kept outside the lambda because the download is only asked for once this answer is in.
        picture = result.value->ad;
        done = true;
    });
    Frames(http, done);
    done = false;
    client.Download(picture, [&](const engine::HttpResponse& r) {
        EXPECT_TRUE(r.Succeeded());
        EXPECT_EQ(r.contentType, "image/png");
        done = true;
    });
    Frames(http, done);
    done = false;
    client.Rewarded("com.example.one", [&](const auto& result) {
        ASSERT_TRUE(result.Ok());
        EXPECT_TRUE(result.value->available);
        EXPECT_EQ(result.value->seconds, 12);
        EXPECT_EQ(result.value->pictures.size(), 2u);
        done = true;
    });
    Frames(http, done);
}

// Text the game hands over that is not valid UTF-8 (a cut name, bytes from
// a damaged file) cannot be written as JSON as it is; a call must still go
// out, with each bad byte as U+FFFD, and never throw out of the frame.
TEST_P(ServiceClientOnServerTest, TextThatIsNotUtf8GoesOutWithReplacementCharactersAndNeverThrows) {
    HttpClient http(false);
    ServiceClient client(http, service->BaseUrl());
    bool done = false;
    client.CreatePlayer("Ann", [&](const auto& result) {
        ASSERT_TRUE(result.Ok()) << result.response.error;
        client.SetCredentials(*result.value);
        done = true;
    });
    Frames(http, done);
    ASSERT_TRUE(client.Credentials());

    struct Case {
        const char* what;
        // Takes a plain callback for success or failure, so calls with different result types fit
        // one table.
        std::function<void(std::function<void(bool ok)>)> call;
        std::string nameAfter;  // the player's name once the call is answered
    };
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
    // The order matters, as all cases use one client. In the first, C3 opens a two-byte character
    // whose second byte is missing, so "Ann" and one U+FFFD remain. The event case leaves the name
    // alone and so expects the one the second rename set.
    const Case cases[] = {
        {"a rename cut inside a character",
         [&](auto ok) { client.Rename("Ann\xC3", [ok](const auto& r) { ok(r.Ok()); }); }, "Ann" + replaced},
        {"a rename with a stray byte",
         [&](auto ok) { client.Rename("B\xFF" "b", [ok](const auto& r) { ok(r.Ok()); }); }, "B" + replaced + "b"},
        {"an event parameter with a stray byte",
         [&](auto ok) {
             client.SendEvents({{"Main_Menu", {{"Level", "1\xFE"}}, 1798000000, "s1"}},
                               [ok](const auto& r) { ok(r.Ok()); });
         },
         "B" + replaced + "b"},
        {"a new player's name with a stray byte",
         [&](auto ok) {
             // The literal is split because a hex escape takes in every hex digit after it, and C
             // is one. The callback is captured by value, since the answer comes after the outer
             // lambda has returned and its parameter is gone.
             client.CreatePlayer("\x80" "Cid", [&, ok](const auto& r) {
                 // Signs the client in as the new player, so that Me below answers with the new
                 // name and not the renamed one.
                 if (r.Ok()) client.SetCredentials(*r.value);
                 ok(r.Ok());
             });
         },
         replaced + "Cid"},
    };
    for (const Case& c : cases) {
        done = false;
        bool ok = false;
        EXPECT_NO_THROW(c.call([&](bool answeredOk) {
            ok = answeredOk;
            done = true;
        })) << c.what;
        Frames(http, done);
        EXPECT_TRUE(ok) << c.what;
        done = false;
        std::string name;
        // Reads the name back from the service. If this call fails the name stays empty, which
        // matches no case, so the comparison fails too.
        client.Me([&](const auto& result) {
            if (result.Ok()) name = result.value->name;
            done = true;
        });
        Frames(http, done);
        EXPECT_EQ(name, c.nameAfter) << c.what;
    }
}

}  // namespace

// A TEST_P body runs only for the parameters its suite is instantiated with; without this line the
// session, promotion and UTF-8 tests would not run.
VELMORA_ON_BOTH_STORES(ServiceClientOnServerTest);

}  // namespace velmora::testing
