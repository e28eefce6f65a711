// The browser version of the game calls the service from a page of another
// origin: with --allow-origin the service names that origin in its answers
// and answers the browser's preflight; no other origin is ever named.
#include <gtest/gtest.h>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

constexpr const char* kPage = "http://127.0.0.1:8765";

struct OriginCase {
    const char* what;
    const char* method;  // GET, POST or OPTIONS (the preflight)
    const char* origin;  // the Origin header sent; empty: none
    bool named;          // the answer carries Access-Control-Allow-Origin: origin
};

const OriginCase kOriginCases[] = {
    {"the page's read", "GET", kPage, true},
    {"the page's write", "POST", kPage, true},
    {"the page's preflight", "OPTIONS", kPage, true},
    {"another page's read", "GET", "http://127.0.0.1:9999", false},
    {"another page's preflight", "OPTIONS", "https://elsewhere.example", false},
    {"a call from no page", "GET", "", false},
};

httplib::Result Call(const ServiceUnderTest& service, const OriginCase& c) {
    httplib::Client client = service.Client();
    httplib::Headers headers;
    if (*c.origin) headers.emplace("Origin", c.origin);
    const std::string method = c.method;
    if (method == "GET") return client.Get("/healthz", headers);
    if (method == "POST") return client.Post("/v1/players", headers, R"({"name":"Ann"})", "application/json");
    headers.emplace("Access-Control-Request-Method", "POST");
    headers.emplace("Access-Control-Request-Headers", "authorization, content-type");
    return client.Options("/v1/events", headers);
}

TEST(CrossOrigin, OnlyTheAllowedPagesOriginIsNamedInAnswersAndPreflights) {
    ServiceUnderTest service(StoreKind::Sqlite, {"--allow-origin", kPage, "--address-rate", "100000"});
    for (const OriginCase& c : kOriginCases) {
        SCOPED_TRACE(c.what);
        const httplib::Result answer = Call(service, c);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.named ? c.origin : "");
        EXPECT_EQ(answer->get_header_value("Vary"), "Origin");
        const bool preflight = std::string(c.method) == "OPTIONS";
        if (preflight) {
            EXPECT_EQ(answer->status, 204);
        }
        EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Headers"),
                  preflight && c.named ? "Authorization, Content-Type" : "");
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(answer->status, 201) << answer->body;
        }
    }
}

TEST(CrossOrigin, WithoutTheSwitchNoOriginIsNamed) {
    ServiceUnderTest service(StoreKind::Sqlite, kNoRateLimits);
    for (const OriginCase& c : kOriginCases) {
        SCOPED_TRACE(c.what);
        const httplib::Result answer = Call(service, c);
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Origin"));
        EXPECT_FALSE(answer->has_header("Access-Control-Allow-Methods"));
    }
}

}  // namespace
}  // namespace velmora::testing
