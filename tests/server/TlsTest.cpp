// The game's client and velmora-server over HTTPS: a server started with
// --cert and --key answers the client that trusts its certificate, and a
// client that does not (the system's authorities only, another
// certificate, a certificate for another name) refuses to talk to it. The
// certificates are made for the test with openssl in its temporary folder.
#include <gtest/gtest.h>

#include <thread>

#include "platform/net/ServiceClient.h"
#include "support/ServiceUnderTest.h"

namespace velmora::testing {
namespace {

using engine::HttpClient;
using engine::HttpStatus;
using engine::ServiceClient;

// A self-signed certificate and its key, for the given names.
struct Certificate {
    std::string cert;
    std::string key;
};

Certificate MakeCertificate(const TempFolder& folder, const std::string& name, const std::string& altNames) {
    const Certificate made{folder.Path() + "/" + name + ".pem", folder.Path() + "/" + name + ".key"};
    int exitCode = -1;
    RunToEnd({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
              "-nodes", "-days", "2", "-subj", "/CN=" + name, "-addext", "subjectAltName=" + altNames, "-keyout",
              made.key, "-out", made.cert},
             exitCode);
    if (exitCode != 0) throw std::runtime_error("openssl could not make a certificate for " + name);
    return made;
}

struct Outcome {
    bool answered = false;
    engine::ServiceResult<engine::ServiceCredentials> result;
};

// Signs a new player in over the client, frame by frame.
Outcome SignIn(const std::string& baseUrl, const std::string& caFile) {
    HttpClient http(false);
    ServiceClient client(http, baseUrl);
    client.Template().caFile = caFile;
    Outcome outcome;
    client.CreatePlayer("Ann", [&](const auto& result) {
        outcome.answered = true;
        outcome.result = result;
    });
    for (int i = 0; i < 2500 && !outcome.answered; ++i) {
        http.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcome;
}

class TlsTest : public ::testing::Test {
protected:
    TempFolder keys;
    const Certificate server = MakeCertificate(keys, "velmora-test", "IP:127.0.0.1,DNS:localhost");
    const Certificate stranger = MakeCertificate(keys, "stranger", "IP:127.0.0.1,DNS:localhost");
    const Certificate elsewhere = MakeCertificate(keys, "elsewhere", "DNS:elsewhere.example");
    ServiceUnderTest service{StoreKind::Sqlite, {"--cert", server.cert, "--key", server.key}};
    std::string Https() const { return "https://127.0.0.1:" + std::to_string(service.Port()); }
};

TEST_F(TlsTest, TheClientSignsInOverHttpsWhenItTrustsTheServersCertificate) {
    const Outcome outcome = SignIn(Https(), server.cert);
    ASSERT_TRUE(outcome.answered);
    ASSERT_TRUE(outcome.result.Ok()) << outcome.result.response.error << " " << service.Log();
    EXPECT_EQ(outcome.result.response.code, 201);
    EXPECT_EQ(outcome.result.value->service, Https());
    EXPECT_EQ(outcome.result.value->token.rfind(outcome.result.value->player + ".", 0), 0u);
}

TEST_F(TlsTest, ACertificateTheClientDoesNotTrustIsRefused) {
    const struct {
        const char* what;
        std::string caFile;
    } cases[] = {
        {"the system's authorities only", ""},
        {"another certificate trusted instead", stranger.cert},
        {"a trusted certificate for another name", elsewhere.cert},
    };
    for (const auto& c : cases) {
        const Outcome outcome = SignIn(Https(), c.caFile);
        ASSERT_TRUE(outcome.answered) << c.what;
        EXPECT_FALSE(outcome.result.Ok()) << c.what;
        EXPECT_EQ(outcome.result.response.status, HttpStatus::Failed) << c.what;
        EXPECT_EQ(outcome.result.response.code, 0) << c.what << ": no answer was read";
        EXPECT_NE(outcome.result.response.error, "") << c.what;
    }
    EXPECT_EQ(service.Log().find("POST /v1/players"), std::string::npos) << "no request reached a route";
}

TEST_F(TlsTest, PlainHttpToTheHttpsServerGetsNoAnswer) {
    const Outcome outcome = SignIn("http://127.0.0.1:" + std::to_string(service.Port()), "");
    ASSERT_TRUE(outcome.answered);
    EXPECT_FALSE(outcome.result.Ok());
}

}  // namespace
}  // namespace velmora::testing
