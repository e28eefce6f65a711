// The HTTP client against servers that behave and servers that don't: each
// failure arrives as the right status, on time, in a later frame, and no
// frame's Poll waits for the network.
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "ScriptedHttpServer.h"
#include "platform/net/UrlPolicy.h"

namespace engine {
namespace {

using testing::ScriptedHttpServer;
using testing::ServerBehaviour;
using Clock = std::chrono::steady_clock;

struct Outcome {
    bool delivered = false;
    HttpResponse response;
    double seconds = 0;        // from Send to the callback
    double longestPoll = 0;    // the slowest frame's Poll
    int framesBeforeAnswer = 0;
};

// Runs frames of about 5 ms until the callback has run or the time is up.
Outcome RunFrames(HttpClient& http, HttpRequest request, double maxSeconds = 8) {
    Outcome outcome;
    const Clock::time_point start = Clock::now();
    bool calledInsideSend = true;
    http.Send(std::move(request), [&](const HttpResponse& response) {
        EXPECT_FALSE(calledInsideSend) << "a callback never runs inside Send";
        outcome.delivered = true;
        outcome.response = response;
        outcome.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    });
    calledInsideSend = false;
    while (!outcome.delivered && std::chrono::duration<double>(Clock::now() - start).count() < maxSeconds) {
        const Clock::time_point before = Clock::now();
        http.Poll();
        outcome.longestPoll = std::max(outcome.longestPoll, std::chrono::duration<double>(Clock::now() - before).count());
        if (!outcome.delivered) ++outcome.framesBeforeAnswer;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return outcome;
}

HttpRequest Request(const std::string& url, int connectMs = 1000, int totalMs = 1500) {
    HttpRequest request;
    request.url = url;
    request.connectTimeoutMs = connectMs;
    request.totalTimeoutMs = totalMs;
    request.maxResponseBytes = 64 * 1024;
    return request;
}

// A frame that waited on the network would take the whole timeout (seconds).
constexpr double kFrameBudgetSeconds = 0.1;

TEST(HttpClientTest, AnAnswerArrivesInALaterFrame) {
    ScriptedHttpServer server(ServerBehaviour::Answer);
    HttpClient http(false);
    const Outcome outcome = RunFrames(http, Request(server.Url("/hello")));
    ASSERT_TRUE(outcome.delivered);
    EXPECT_TRUE(outcome.response.Succeeded());
    EXPECT_EQ(outcome.response.code, 200);
    EXPECT_EQ(outcome.response.body, "hello");
    EXPECT_EQ(outcome.response.contentType, "text/plain");
    EXPECT_GE(outcome.framesBeforeAnswer, 1);
    EXPECT_LT(outcome.longestPoll, kFrameBudgetSeconds);
}

TEST(HttpClientTest, MisbehavingServersFailWithTheRightStatusOnTimeWithoutBlockingAFrame) {
    struct Case {
        const char* what;
        ServerBehaviour behaviour;
        HttpStatus status;
        double atLeastSeconds;
        double atMostSeconds;
    };
    const Case cases[] = {
        {"never answers", ServerBehaviour::Silent, HttpStatus::Timeout, 1.4, 3.0},
        {"answers too slowly", ServerBehaviour::Slow, HttpStatus::Timeout, 1.4, 3.0},
        {"closes in the middle of the body", ServerBehaviour::CloseMidBody, HttpStatus::Failed, 0, 1.0},
        {"sends what is not HTTP", ServerBehaviour::Garbage, HttpStatus::Failed, 0, 1.0},
        {"announces a body over the cap", ServerBehaviour::Oversize, HttpStatus::TooLarge, 0, 1.0},
        {"streams a body over the cap", ServerBehaviour::OversizeChunked, HttpStatus::TooLarge, 0, 1.0},
    };
    for (const Case& c : cases) {
        ScriptedHttpServer server(c.behaviour);
        HttpClient http(false);
        const Outcome outcome = RunFrames(http, Request(server.Url()));
        ASSERT_TRUE(outcome.delivered) << c.what;
        EXPECT_EQ(HttpStatusName(outcome.response.status), std::string(HttpStatusName(c.status))) << c.what;
        EXPECT_FALSE(outcome.response.Succeeded()) << c.what;
        EXPECT_TRUE(outcome.response.body.empty()) << c.what << ": a failed request hands over no partial body";
        EXPECT_GE(outcome.seconds, c.atLeastSeconds) << c.what;
        EXPECT_LE(outcome.seconds, c.atMostSeconds) << c.what;
        EXPECT_LT(outcome.longestPoll, kFrameBudgetSeconds) << c.what;
    }
}

TEST(HttpClientTest, NobodyListeningFailsAsCannotConnect) {
    int port = 0;
    {
        ScriptedHttpServer gone(ServerBehaviour::Answer);  // a port that was just free, now closed
        port = std::stoi(gone.Url().substr(gone.Url().rfind(':') + 1));
    }
    HttpClient http(false);
    const Outcome outcome = RunFrames(http, Request("http://127.0.0.1:" + std::to_string(port) + "/"));
    ASSERT_TRUE(outcome.delivered);
    EXPECT_EQ(outcome.response.status, HttpStatus::ConnectFailed);
    EXPECT_LT(outcome.seconds, 1.0);
}

TEST(HttpClientTest, RefusedAddressesFailInTheNextFrameWithoutAConnection) {
    HttpClient http(false);
    for (const char* url : {"http://example.com/ads/", "ftp://127.0.0.1/", "not an address"}) {
        const Outcome outcome = RunFrames(http, Request(url));
        ASSERT_TRUE(outcome.delivered) << url;
        EXPECT_EQ(outcome.framesBeforeAnswer, 0) << url << ": delivered in the first Poll after Send";
        EXPECT_NE(outcome.response.status, HttpStatus::Ok) << url;
    }
    EXPECT_EQ(RunFrames(http, Request("http://example.com/")).response.status, HttpStatus::Insecure);
}

TEST(HttpClientTest, OnlyLoopbackMaySkipHttps) {
    const std::pair<const char*, HttpStatus> cases[] = {
        {"https://service.example.com/v1/boards", HttpStatus::Ok},
        {"http://127.0.0.1:8787/", HttpStatus::Ok},
        {"http://127.4.5.6/", HttpStatus::Ok},
        {"http://localhost:8787/healthz", HttpStatus::Ok},
        {"http://[::1]:8787/", HttpStatus::Ok},
        {"http://service.example.com/", HttpStatus::Insecure},
        {"http://127.0.0.1.example.com/", HttpStatus::Insecure},
        {"http://128.0.0.1/", HttpStatus::Insecure},
        {"http://0.0.0.0/", HttpStatus::Insecure},
        {"http://192.168.1.10/", HttpStatus::Insecure},
        {"http://[::ffff:7f00:1]/", HttpStatus::Insecure},
        {"http://user:secret@127.0.0.1/", HttpStatus::BadUrl},
        {"ftp://127.0.0.1/", HttpStatus::BadUrl},
        {"file:///etc/passwd", HttpStatus::BadUrl},
        {"", HttpStatus::BadUrl},
    };
    for (const auto& [url, status] : cases)
        EXPECT_EQ(HttpStatusName(UrlPolicy::Check(url)), std::string(HttpStatusName(status))) << url;
}

// A proxy named in the environment would carry a plain-http request, token
// and all, off this machine; loopback is always reached directly.
TEST(HttpClientTest, PlainHttpToThisMachineNeverGoesThroughAProxy) {
    struct Case {
        const char* variable;
        const char* scheme;  // as the address spells it
        const char* host;
    };
    const Case cases[] = {
        {"http_proxy", "http", "127.0.0.1"},
        {"all_proxy", "http", "127.0.0.1"},
        {"ALL_PROXY", "http", "127.0.0.1"},
        {"http_proxy", "HTTP", "127.0.0.1"},
        {"http_proxy", "http", "localhost"},
    };
    ScriptedHttpServer proxy(200, "{\"from\":\"the proxy\"}");
    ScriptedHttpServer server(ServerBehaviour::Answer);
    const std::string address = server.Url("/hello");
    const std::string portAndPath = address.substr(address.rfind(':'));
    for (const Case& c : cases) {
        const std::string url = std::string(c.scheme) + "://" + c.host + portAndPath;
        ::setenv(c.variable, proxy.Url().c_str(), 1);
        HttpClient http(false);
        const Outcome outcome = RunFrames(http, Request(url));
        ::unsetenv(c.variable);
        ASSERT_TRUE(outcome.delivered) << c.variable << " " << url;
        EXPECT_EQ(outcome.response.body, "hello") << c.variable << ": " << url << " went to the proxy";
    }
}

TEST(HttpClientTest, ACancelledRequestAnswersCancelledAndAWaitingRoutineSeesItDone) {
    ScriptedHttpServer server(ServerBehaviour::Silent);
    HttpClient http(false);
    HttpStatus seen = HttpStatus::Ok;
    const HttpRequestId id = http.Send(Request(server.Url(), 1000, 5000), [&](const HttpResponse& r) { seen = r.status; });
    http.Poll();
    EXPECT_FALSE(http.IsDone(id));
    http.Cancel(id);
    EXPECT_FALSE(http.IsDone(id)) << "done only once its callback has run";
    http.Poll();
    EXPECT_TRUE(http.IsDone(id));
    EXPECT_EQ(seen, HttpStatus::Cancelled);
    EXPECT_EQ(http.InFlight(), 0u);
}

}  // namespace
}  // namespace engine
