// Players, tokens, names and profiles.
#include <nlohmann/json.hpp>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

using nlohmann::json;
using PlayersApiTest = ApiTest;

// The sizes checked here, 24 for the id, one dot and 64 hex digits, are what other tests rely on
// when they cut a token apart.
TEST_P(PlayersApiTest, ANewPlayerGetsAnIdAndATokenThatSignsThemIn) {
    const json created = service->Json("POST", "/v1/players", nullptr, R"({"name":"Ann"})", 201);
    const std::string id = created.at("player");
    const std::string token = created.at("token");
    EXPECT_EQ(id.size(), 24u);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(token.rfind(id + ".", 0), 0u) << "the token names its player";
    EXPECT_EQ(token.size(), 24u + 1 + 64) << "32 random bytes in hex";
    const Player ann{id, token};
    const json me = service->Json("GET", "/v1/players/me", &ann);
    EXPECT_EQ(me.at("player"), id);
    EXPECT_EQ(me.at("name"), "Ann");
    EXPECT_FALSE(me.contains("token")) << "a token is shown once, at creation";
    EXPECT_NE(service->CreatePlayer("Ann").id, id) << "two players of one name are two players";
}

TEST_P(PlayersApiTest, OnlyThePlayersOwnTokenSignsThemIn) {
    const Player ann = service->CreatePlayer("Ann");
    const Player bob = service->CreatePlayer("Bob");
    const std::string annSecret = ann.token.substr(ann.id.size() + 1);
    const std::string bobSecret = bob.token.substr(bob.id.size() + 1);
    // The changed digit is still valid hex and the length stays the same, so only comparing the
    // secret can refuse it: an 'a' becomes 'b', anything else becomes 'a'.
    std::string flipped = annSecret;
    flipped[10] = flipped[10] == 'a' ? 'b' : 'a';
    struct Case {
        const char* what;
        std::string header;  // empty: no Authorization header at all
        int status;
    };
    // Most refused tokens are well formed in all but one respect, so each row tests one rule. The
    // unknown player comes with Ann's real secret, and Ann's id with Bob's real one. The last row
    // proves the request itself is right, so the 401 answers are about the credentials.
    const Case cases[] = {
        {"no credentials", "", 401},
        {"not a bearer token", "Basic " + ann.token, 401},
        {"an empty token", "Bearer ", 401},
        {"a token without its player", "Bearer " + annSecret, 401},
        {"one secret digit wrong", "Bearer " + ann.id + "." + flipped, 401},
        {"another player's secret", "Bearer " + ann.id + "." + bobSecret, 401},
        {"an unknown player", "Bearer ffffffffffffffffffffffff." + annSecret, 401},
        {"a secret cut short", "Bearer " + ann.token.substr(0, ann.token.size() - 2), 401},
        {"upper-case hex", "Bearer " + ann.id + "." + std::string(64, 'A'), 401},
        {"the player's own token", "Bearer " + ann.token, 200},
    };
    for (const Case& c : cases) {
        httplib::Headers headers;
        // Sending no header and sending "Bearer " with nothing after it are separate cases, so the
        // header is left out altogether for the first.
        if (!c.header.empty()) headers.emplace("Authorization", c.header);
        const httplib::Result result = service->Client().Get("/v1/players/me", headers);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what;
        if (c.status == 200) {
            EXPECT_EQ(json::parse(result->body).at("player"), ann.id) << c.what;
        }
    }
}

// The rename path holds no player id, so the token alone decides whose name changes. Bob then
// reads both profiles, which shows that reading is open to other signed-in players while his own
// name is untouched.
TEST_P(PlayersApiTest, ATokenActsForItsOwnPlayerOnly) {
    const Player ann = service->CreatePlayer("Ann");
    const Player bob = service->CreatePlayer("Bob");
    service->Json("PUT", "/v1/players/me/name", &ann, R"({"name":"Annie"})");
    const json profiles = service->Json("GET", "/v1/profiles?ids=" + ann.id + "," + bob.id, &bob);
    ASSERT_EQ(profiles.at("profiles").size(), 2u);
    // Comparing the whole object also fails if a profile ever carries more than id and name, such
    // as a token.
    EXPECT_EQ(profiles["profiles"][0], (json{{"player", ann.id}, {"name", "Annie"}}));
    EXPECT_EQ(profiles["profiles"][1], (json{{"player", bob.id}, {"name", "Bob"}}));
}

TEST_P(PlayersApiTest, NamesAreOneToTwentyFourCharactersOfCleanUtf8) {
    struct Case {
        const char* what;
        std::string name;
        int status;
    };
    // Length is counted in characters, not bytes: these 24 take 48 bytes and are accepted, while
    // one more is refused.
    std::string twentyFourAccents;
    for (int i = 0; i < 24; ++i) twentyFourAccents += "\xC3\xA9";  // é
    // The malformed rows each break a different UTF-8 rule. C0 AF is a two-byte spelling of "/",
    // ED A0 80 would be U+D800, and F4 90 80 80 would be U+110000, one past the last code point.
    // C2 85 is valid UTF-8 for U+0085 and is refused as a control character instead.
    const Case cases[] = {
        {"one letter", "A", 201},
        {"24 letters", std::string(24, 'x'), 201},
        {"24 two-byte letters", twentyFourAccents, 201},
        {"four-byte emoji", "\xF0\x9F\x8E\xB1 ball", 201},
        {"markup, kept as text", "<svg onload=alert(1)>", 201},
        {"empty", "", 400},
        {"25 letters", std::string(25, 'x'), 400},
        {"25 two-byte letters", twentyFourAccents + "\xC3\xA9", 400},
        {"a script tag pair is 25 characters", "<script>alert(1)</script>", 400},
        {"a lone continuation byte", "a\x80", 400},
        {"a cut-short sequence", "ab\xC3", 400},
        {"an overlong slash", "\xC0\xAF", 400},
        {"a surrogate half", "\xED\xA0\x80", 400},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 400},
        {"a newline", "a\nb", 400},
        {"a tab", "a\tb", 400},
        {"DEL", "a\x7F", 400},
        {"a C1 control", "a\xC2\x85", 400},
    };
    for (const Case& c : cases) {
        // Built by hand: the JSON library would refuse to write bad UTF-8.
        std::string body = "{\"name\":\"";
        // Newline and tab are escaped so that the body stays valid JSON and the name rule, not the
        // parser, has to refuse them. Other bytes go through raw, including the broken sequences.
        // A name with a backslash would need escaping too; the table has none.
        for (const char ch : c.name) {
            if (ch == '\n') body += "\\n";
            else if (ch == '\t') body += "\\t";
            else if (ch == '"') body += "\\\"";
            else body += ch;
        }
        body += "\"}";
        const httplib::Result result = service->Send("POST", "/v1/players", nullptr, body);
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->status, c.status) << c.what << ": " << result->body;
    }
    const Player ann = service->CreatePlayer("Ann");
    EXPECT_EQ(service->Send("PUT", "/v1/players/me/name", &ann, json{{"name", std::string(25, 'y')}}.dump())->status,
              400);
    EXPECT_EQ(service->Json("GET", "/v1/players/me", &ann).at("name"), "Ann") << "a refused rename changes nothing";
    // In turn a wrong type, a missing name, an array in place of an object, and text that is not
    // JSON.
    for (const char* body : {R"({"name":7})", R"({"nom":"Ann"})", R"(["Ann"])", "not json"})
        EXPECT_EQ(service->Send("POST", "/v1/players", nullptr, body)->status, 400) << body;
}

// Bob is asked for before Ann although he was created later, so an answer in order of creation
// would fail.
TEST_P(PlayersApiTest, ProfilesComeForKnownIdsInTheOrderAsked) {
    const Player ann = service->CreatePlayer("Ann");
    const Player bob = service->CreatePlayer("Bob");
    // It has the length and digits of a real id, so it is looked up and left out, not refused as
    // malformed.
    const std::string unknown(24, 'e');
    const json profiles = service->Json("GET", "/v1/profiles?ids=" + bob.id + "," + unknown + "," + ann.id, &ann);
    ASSERT_EQ(profiles.at("profiles").size(), 2u) << "an unknown id is left out";
    EXPECT_EQ(profiles["profiles"][0].at("name"), "Bob");
    EXPECT_EQ(profiles["profiles"][1].at("name"), "Ann");

    // One id repeated 100 times is accepted, and Bob's makes 101. Only two different players are
    // named there, so the limit counts ids as written, repeats included.
    std::string hundred = ann.id;
    for (int i = 1; i < 100; ++i) hundred += "," + ann.id;
    const std::string hundredAndOne = hundred + "," + bob.id;
    EXPECT_EQ(service->Send("GET", "/v1/profiles?ids=" + hundred, &ann)->status, 200);
    EXPECT_EQ(service->Send("GET", "/v1/profiles?ids=" + hundredAndOne, &ann)->status, 400) << "at most 100 ids";
    // One malformed entry refuses the whole request, even though the id before it is valid.
    EXPECT_EQ(service->Send("GET", "/v1/profiles?ids=" + ann.id + ",x'--", &ann)->status, 400) << "not an id";
    EXPECT_EQ(service->Send("GET", "/v1/profiles?ids=" + ann.id, nullptr)->status, 401);
}

}  // namespace

VELMORA_ON_BOTH_STORES(PlayersApiTest);

}  // namespace velmora::testing
