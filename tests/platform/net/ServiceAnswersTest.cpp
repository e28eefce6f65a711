// Reading the service's answers: what the service sends is read whole, and
// an answer that breaks its promises is not understood instead of becoming
// a row with an empty player, a score that wrapped, a token that changes
// the request it travels in, or an exception in the frame.
#include "platform/net/ServiceAnswers.h"

#include <gtest/gtest.h>

#include <thread>

#include "ScriptedHttpServer.h"

namespace engine {
namespace {

std::string Rows(int count) {
    std::string rows;
    for (int i = 0; i < count; ++i)
        rows += std::string(i ? "," : "") + R"({"player":"p)" + std::to_string(i) +
                R"(","score":5,"rank":1,"time":1798000000})";
    return "[" + rows + "]";
}

struct Case {
    const char* what;
    std::string body;
    bool understood;
};

TEST(ServiceAnswersTest, APageIsReadWholeOrNotAtAll) {
    const std::string row = R"({"player":"ann","score":420,"rank":3,"time":1798000000})";
    const Case cases[] = {
        {"the service's page", R"({"board":"single","span":"daily","rows":[)" + row + "],\"own\":" + row + "}", true},
        {"no own row", R"({"board":"single","span":"daily","rows":[],"own":null})", true},
        {"a hundred rows", R"({"rows":)" + Rows(100) + "}", true},
        {"more rows than a page holds", R"({"rows":)" + Rows(101) + "}", false},
        {"no rows", R"({"board":"single"})", false},
        {"rows not a list", R"({"rows":{"player":"ann"}})", false},
        {"a row that is not an object", R"({"rows":[5]})", false},
        {"a row without its player", R"({"rows":[{"score":1,"rank":1,"time":0}]})", false},
        {"an empty player", R"({"rows":[{"player":"","score":1,"rank":1,"time":0}]})", false},
        {"a player with a line break", R"({"rows":[{"player":"a\nb","score":1,"rank":1,"time":0}]})", false},
        {"a score past 64 bits", R"({"rows":[{"player":"a","score":18446744073709551615,"rank":1,"time":0}]})", false},
        {"a score with a fraction", R"({"rows":[{"player":"a","score":5.5,"rank":1,"time":0}]})", false},
        {"a score as text", R"({"rows":[{"player":"a","score":"5","rank":1,"time":0}]})", false},
        {"a negative score", R"({"rows":[{"player":"a","score":-5,"rank":1,"time":0}]})", true},
        {"rank zero", R"({"rows":[{"player":"a","score":5,"rank":0,"time":0}]})", false},
        {"a time before 1970", R"({"rows":[{"player":"a","score":5,"rank":1,"time":-1}]})", false},
        {"an own row that is no row", R"({"rows":[],"own":{"player":5}})", false},
        {"a list at the top", R"([{"rows":[]}])", false},
        {"not JSON", "<html>", false},
    };
    for (const Case& c : cases) {
        const std::optional<ServicePage> page = ServiceAnswers::Page(c.body);
        EXPECT_EQ(page.has_value(), c.understood) << c.what;
    }
    const std::optional<ServicePage> page = ServiceAnswers::Page(cases[0].body);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->board, "single");
    EXPECT_EQ(page->span, "daily");
    ASSERT_EQ(page->rows.size(), 1u);
    EXPECT_EQ(page->rows[0].player, "ann");
    EXPECT_EQ(page->rows[0].score, 420);
    EXPECT_EQ(page->rows[0].rank, 3);
    EXPECT_EQ(page->rows[0].time, 1798000000);
    ASSERT_TRUE(page->own);
    EXPECT_EQ(page->own->score, 420);
}

TEST(ServiceAnswersTest, AnAccountOnlyWithAnIdAndTokenThatTravelUnchanged) {
    const Case cases[] = {
        {"the service's account", R"({"player":"0123abcd","token":"0123abcd.ffee","name":"Ann"})", true},
        {"no token", R"({"player":"0123abcd"})", false},
        {"an empty token", R"({"player":"0123abcd","token":""})", false},
        {"a token with a line break and a header", R"({"player":"p","token":"t\r\nX-Player: other"})", false},
        {"a token with a NUL", R"({"player":"p","token":"t\u0000rest"})", false},
        {"a token with a space", R"({"player":"p","token":"t u"})", false},
        {"a token past 512 bytes", R"({"player":"p","token":")" + std::string(513, 'a') + "\"}", false},
        {"a token of 512 bytes", R"({"player":"p","token":")" + std::string(512, 'a') + "\"}", true},
        {"a player id past 128 bytes", R"({"player":")" + std::string(129, 'a') + R"(","token":"t"})", false},
        {"a player id as a number", R"({"player":5,"token":"t"})", false},
    };
    for (const Case& c : cases) {
        const std::optional<ServiceCredentials> account = ServiceAnswers::Account(c.body, "http://127.0.0.1:1");
        EXPECT_EQ(account.has_value(), c.understood) << c.what;
        if (account) {
            EXPECT_EQ(account->service, "http://127.0.0.1:1");
        }
    }
}

TEST(ServiceAnswersTest, ProfilesFollowTheNameRule) {
    std::string many;
    for (int i = 0; i < 101; ++i) many += std::string(i ? "," : "") + R"({"player":"p","name":"n"})";
    const Case cases[] = {
        {"the service's profiles", R"({"profiles":[{"player":"p1","name":"<b>Ann</b>"},{"player":"p2","name":"Zoë"}]})",
         true},
        {"none", R"({"profiles":[]})", true},
        {"more than were asked for", R"({"profiles":[)" + many + "]}", false},
        {"an empty name", R"({"profiles":[{"player":"p","name":""}]})", false},
        {"a name of 25 characters", R"({"profiles":[{"player":"p","name":")" + std::string(25, 'a') + "\"}]}", false},
        {"a bell in a name", R"({"profiles":[{"player":"p","name":"a\u0007b"}]})", false},
        {"a name as a number", R"({"profiles":[{"player":"p","name":7}]})", false},
        {"no player", R"({"profiles":[{"name":"Ann"}]})", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ServiceAnswers::Profiles(c.body).has_value(), c.understood) << c.what;
    const auto player = ServiceAnswers::Player(R"({"player":"p1","name":"Ann"})");
    ASSERT_TRUE(player);
    EXPECT_EQ(player->name, "Ann");
    EXPECT_FALSE(ServiceAnswers::Player(R"({"player":"p1","name":""})"));
}

TEST(ServiceAnswersTest, AchievementsKeepTheirProgressWithinZeroToAHundred) {
    const Case cases[] = {
        {"complete", R"({"achievement":"SCORE_500","progress":100,"completedAt":1798000000})", true},
        {"in progress", R"({"achievement":"SCORE_500","progress":42.5,"completedAt":null})", true},
        {"no completion time", R"({"achievement":"SCORE_500","progress":0})", true},
        {"past a hundred", R"({"achievement":"SCORE_500","progress":101})", false},
        {"below zero", R"({"achievement":"SCORE_500","progress":-1})", false},
        {"progress as text", R"({"achievement":"SCORE_500","progress":"50"})", false},
        {"a completion before 1970", R"({"achievement":"SCORE_500","progress":100,"completedAt":-5})", false},
        {"a completion with a fraction", R"({"achievement":"SCORE_500","progress":100,"completedAt":1.5})", false},
        {"no id", R"({"progress":100})", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServiceAnswers::Achievement(c.body).has_value(), c.understood) << c.what;
        EXPECT_EQ(ServiceAnswers::Achievements(R"({"achievements":[)" + c.body + "]}").has_value(), c.understood)
            << c.what << " in a list";
    }
    const auto row = ServiceAnswers::Achievement(cases[1].body);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->progress, 42.5);
    EXPECT_EQ(row->completedAt, 0);
}

TEST(ServiceAnswersTest, ARewardedAnswerOfTheWrongKindOrLengthIsNoCreative) {
    const std::string pictures = R"("pictures":["http://127.0.0.1:1/ads/pictures/a.png"])";
    std::string tooMany = R"("pictures":[)";
    for (int i = 0; i < 31; ++i) tooMany += std::string(i ? "," : "") + "\"p.png\"";
    tooMany += "]";
    const Case cases[] = {
        {"a creative", R"({"available":true,"title":"Roll","seconds":12,)" + pictures + "}", true},
        {"none available", R"({"available":false})", true},
        // Read with a default of false, a text here threw out of the frame.
        {"available as text", R"({"available":"yes","seconds":12,)" + pictures + "}", false},
        {"available missing", R"({"seconds":12,)" + pictures + "}", false},
        // 2^32 + 15 seconds wrapped into a 15-second creative.
        {"seconds past 32 bits", R"({"available":true,"seconds":4294967311,)" + pictures + "}", false},
        {"seconds past 64 bits", R"({"available":true,"seconds":18446744073709551615,)" + pictures + "}", false},
        {"an hour and a second", R"({"available":true,"seconds":3601,)" + pictures + "}", false},
        {"no seconds", R"({"available":true,)" + pictures + "}", false},
        {"zero seconds", R"({"available":true,"seconds":0,)" + pictures + "}", false},
        {"no pictures", R"({"available":true,"seconds":12,"pictures":[]})", false},
        {"a picture that is no address", R"({"available":true,"seconds":12,"pictures":[7]})", false},
        {"a picture with a line break", R"({"available":true,"seconds":12,"pictures":["a\nb.png"]})", false},
        {"more pictures than a creative shows", R"({"available":true,"seconds":12,)" + tooMany + "}", false},
    };
    for (const Case& c : cases) {
        std::optional<ServiceRewarded> rewarded;
        EXPECT_NO_THROW(rewarded = ServiceAnswers::Rewarded(c.body)) << c.what;
        EXPECT_EQ(rewarded.has_value(), c.understood) << c.what;
    }
    const auto creative = ServiceAnswers::Rewarded(cases[0].body);
    ASSERT_TRUE(creative);
    EXPECT_TRUE(creative->available);
    EXPECT_EQ(creative->seconds, 12);
    EXPECT_EQ(creative->title, "Roll");
    ASSERT_EQ(creative->pictures.size(), 1u);
    EXPECT_FALSE(ServiceAnswers::Rewarded(cases[1].body)->available);
}

TEST(ServiceAnswersTest, ACrossPromotionIsAPictureAddressAndAStoreIdOrNothingToShow) {
    const std::string pic = "http://127.0.0.1:1/ads/pictures/a.png";
    const std::string longAddress = "https://ads.example/" + std::string(2100, 'a') + ".png";
    const Case cases[] = {
        {"an app to show", R"({"ad":")" + pic + R"(","url":"com.example.two"})", true},
        {"its members the other way round, and one more",
         R"({"url":"Com_Example.Two2","ad":")" + pic + R"(","extra":[1,2]})", true},
        {"nothing to show", "", true},
        {"no picture", R"({"url":"com.example.two"})", false},
        {"no store id", R"({"ad":")" + pic + R"("})", false},
        {"an empty store id", R"({"ad":")" + pic + R"(","url":""})", false},
        {"a store id that is null", R"({"ad":")" + pic + R"(","url":null})", false},
        {"a store id that is a number", R"({"ad":")" + pic + R"(","url":42})", false},
        {"a picture that is no address", R"({"ad":7,"url":"com.example.two"})", false},
        {"an empty picture", R"({"ad":"","url":"com.example.two"})", false},
        {"a store id with a line break", R"({"ad":"https://a.example/a.png","url":"com.example\ntwo"})", false},
        {"a store id with a space", R"({"ad":"https://a.example/a.png","url":"com.example two"})", false},
        {"a store id with a dash", R"({"ad":"https://a.example/a.png","url":"com.example-two"})", false},
        {"a store id that climbs folders", R"({"ad":"https://a.example/a.png","url":"com.example/../two"})", false},
        {"a store id that is an address", R"({"ad":"https://a.example/a.png","url":"market://details?id=x"})",
         false},
        {"a picture address with a space", R"({"ad":"https://a.example/a b.png","url":"com.example.two"})", false},
        {"a picture address past its length", "{\"ad\":\"" + longAddress + R"(","url":"com.example.two"})", false},
        {"an empty object", "{}", false},
        {"not JSON", "<html>", false},
        {"a list of the two", R"([")" + pic + R"(","com.example.two"])", false},
        {"a string", R"("com.example.two")", false},
        {"an object cut short", R"({"ad":")" + pic + R"(","url":"com.example.two")", false},
    };
    for (const Case& c : cases) {
        std::optional<ServiceCrossPromotion> promotion;
        EXPECT_NO_THROW(promotion = ServiceAnswers::CrossPromotion(c.body)) << c.what;
        EXPECT_EQ(promotion.has_value(), c.understood) << c.what;
    }
    const struct {
        const Case& answer;
        std::string ad, url;
    } read[] = {{cases[0], pic, "com.example.two"}, {cases[1], pic, "Com_Example.Two2"}, {cases[2], "", ""}};
    for (const auto& r : read) {
        const auto promotion = ServiceAnswers::CrossPromotion(r.answer.body);
        ASSERT_TRUE(promotion) << r.answer.what;
        EXPECT_EQ(promotion->ad, r.ad) << r.answer.what;
        EXPECT_EQ(promotion->url, r.url) << r.answer.what;
    }
}

TEST(ServiceAnswersTest, ACrossPromotionPastSixteenKilobytesIsNotRead) {
    const std::string head = R"({"ad":"https://ads.example/p.png","url":"com.example.two","pad":")";
    const size_t cap = ServiceAnswers::kMaxCrossPromotionBytes;
    ASSERT_EQ(cap, 16u * 1024);
    const std::string fits = head + std::string(cap - head.size() - 2, 'x') + "\"}";
    ASSERT_EQ(fits.size(), cap);
    EXPECT_TRUE(ServiceAnswers::CrossPromotion(fits));
    const std::string over = head + std::string(cap - head.size() - 1, 'x') + "\"}";
    EXPECT_FALSE(ServiceAnswers::CrossPromotion(over));
}

TEST(ServiceAnswersTest, AnErrorBodyGivesOneShortPrintableLine) {
    const struct {
        const char* what;
        std::string body;
        std::string message;
    } cases[] = {
        {"the service's error", R"({"error":"no such board"})", "no such board"},
        {"control bytes", R"({"error":"a\u0000b\nc\u001b[31m"})", "a\\x00b\\x0ac\\x1b[31m"},
        {"a long message", R"({"error":")" + std::string(200, 'x') + "\"}", std::string(120, 'x') + "..."},
        {"no error member", R"({"message":"x"})", ""},
        {"an error that is no text", R"({"error":{"a":1}})", ""},
        {"not JSON", "<html>502 Bad Gateway</html>", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ServiceAnswers::ErrorMessage(c.body), c.message) << c.what;
}

// Through the client: the answer arrives in a frame, and what it could not
// read fails the call with a reason instead of throwing out of Poll.
TEST(ServiceAnswersTest, TheClientFailsACallWhoseAnswerItCannotReadAndSaysWhy) {
    const struct {
        const char* what;
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {"available as text", 200, R"({"available":"yes","seconds":12,"pictures":["a.png"]})", "answer not understood"},
        {"seconds past 32 bits", 200, R"({"available":true,"seconds":4294967311,"pictures":["a.png"]})",
         "answer not understood"},
        {"the service's refusal", 404, R"({"error":"no such app"})", "HTTP 404: no such app"},
        {"a proxy's page", 502, "<html>Bad Gateway</html>", "HTTP 502"},
    };
    for (const auto& c : cases) {
        testing::ScriptedHttpServer server(c.status, c.body);
        HttpClient http(false);
        ServiceClient client(http, server.Url(""));
        bool answered = false;
        client.Rewarded("com.example.one", [&](const ServiceResult<ServiceRewarded>& result) {
            answered = true;
            EXPECT_FALSE(result.Ok()) << c.what;
            EXPECT_EQ(result.response.error, c.error) << c.what;
        });
        for (int i = 0; i < 1000 && !answered; ++i) {
            EXPECT_NO_THROW(http.Poll()) << c.what;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(answered) << c.what;
    }
}

}  // namespace
}  // namespace engine
