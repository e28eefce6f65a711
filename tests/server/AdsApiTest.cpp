// Cross-promotion answers and rewarded creatives, and the pictures they name.
#include <nlohmann/json.hpp>
#include <set>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using AdsApiTest = ApiTest;

// Eight bytes without a zero among them, so the first eight of a body can be compared with it as a
// C string.
constexpr const char* kPngSignature = "\x89PNG\r\n\x1a\n";

// The client already knows the host, so it needs the path alone. EXPECT is used because ASSERT
// can't stand in a function that returns a value.
std::string PathOf(const std::string& url, const std::string& base) {
    EXPECT_EQ(url.rfind(base, 0), 0u) << url << " is served by " << base;
    return url.substr(base.size());
}

TEST_P(AdsApiTest, CrossPromotionNamesAnotherAppAndAPictureTheServerServes) {
    std::set<std::string> seen;
    // The answer may change from request to request, so the apps named are gathered over many. If
    // both were equally likely, 30 requests would miss one about once in 500 million runs.
    for (int i = 0; i < 30; ++i) {
        const httplib::Result result = service->Client().Get("/ads/?id=com.example.one&w=1080&h=1920&p=2&v=2");
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200);
        const json answer = json::parse(result->body);
        ASSERT_TRUE(answer.is_object());
        EXPECT_EQ(answer.size(), 2u) << "a flat object of ad and url";
        const std::string app = answer.at("url");
        EXPECT_NE(app, "com.example.one") << "never the requesting app";
        seen.insert(app);
        const httplib::Result picture = service->Client().Get(PathOf(answer.at("ad"), service->BaseUrl()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200);
        EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
        EXPECT_EQ(picture->body.substr(0, 8), kPngSignature);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"com.example.two", "com.example.three"})) << "both others get shown";
}

TEST_P(AdsApiTest, CrossPromotionRequestsNeedAnAppAndAScreenSize) {
    // In turn: no id, no width, a width of zero, a width that isn't a number, and an id with a
    // slash in it.
    for (const char* query : {"w=1080&h=1920", "id=com.example.one&h=1920", "id=com.example.one&w=0&h=1920",
                              "id=com.example.one&w=wide&h=1920", "id=a/b&w=1&h=1"})
        EXPECT_EQ(service->Client().Get(std::string("/ads/?") + query)->status, 400) << query;
    EXPECT_EQ(service->Client().Get("/ads/pictures/nosuch.png")->status, 404);
    // %2F is an encoded slash, so the name decodes to a path leading out of the pictures folder;
    // it is answered like an unknown picture.
    EXPECT_EQ(service->Client().Get("/ads/pictures/..%2Fcatalogue.json")->status, 404);
}

TEST_P(AdsApiTest, ARewardedCreativeHasATitleADurationAndPictures) {
    const json creative = service->Json("GET", "/v1/rewarded?app=com.example.one", nullptr);
    EXPECT_EQ(creative.at("available"), true);
    EXPECT_EQ(creative.at("title"), "Two pictures");
    EXPECT_EQ(creative.at("seconds"), 12);
    ASSERT_EQ(creative.at("pictures").size(), 2u);
    for (const json& url : creative.at("pictures"))
        EXPECT_EQ(service->Client().Get(PathOf(url, service->BaseUrl()))->body.substr(0, 8), kPngSignature);
}

TEST_P(AdsApiTest, ACatalogueWithNothingToShowAnswersEmpty) {
    // Replaces the fixture's service with one that has the "empty" catalogue. The new one is
    // running before the assignment destroys the old.
    service = std::make_unique<ServiceUnderTest>(GetParam(), kNoRateLimits, "empty");
    const httplib::Result promotion = service->Client().Get("/ads/?id=com.example.one&w=1080&h=1920&p=2&v=2");
    ASSERT_TRUE(promotion);
    EXPECT_EQ(promotion->status, 200);
    EXPECT_EQ(promotion->body, "") << "the only app is the requesting one";
    // The catalogue does hold one app: a different requester gets an answer.
    EXPECT_FALSE(service->Client().Get("/ads/?id=com.example.other&w=1&h=1&p=2&v=2")->body.empty());
    // Compares the whole object, so no title or pictures may come along with the false.
    EXPECT_EQ(service->Json("GET", "/v1/rewarded", nullptr), (json{{"available", false}}));
}

}  // namespace

VELMORA_ON_BOTH_STORES(AdsApiTest);

}  // namespace velmora::testing
