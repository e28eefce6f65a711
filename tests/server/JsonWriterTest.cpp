// The hand-written JSON of the page answers reads back as the values
// written: strings with quotes, backslashes, control bytes and letters past
// ASCII, whole numbers at both ends of their range, nulls, and objects and
// arrays inside each other with their commas in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/JsonWriter.h"

namespace velmora::server {
namespace {

using nlohmann::json;

// One run of the writer and the value its text must parse to. Values are compared, not text, so
// spacing and the choice of escapes are left open.
struct Case {
    const char* what;
    std::function<void(JsonWriter&)> write;
    json expected;
};

TEST(JsonWriterTest, WhatIsWrittenReadsBackAsTheValuesWritten) {
    // The length of 3 is needed because the literal holds a zero byte; without it the string would
    // end after the "a".
    const std::string controls = std::string("a\0b", 3) + "\x01\x1f\n\t\r";
    const Case cases[] = {
        {"an empty object", [](JsonWriter& out) { out.BeginObject().EndObject(); }, json::object()},
        {"an empty array", [](JsonWriter& out) { out.BeginArray().EndArray(); }, json::array()},
        {"quotes and backslashes", [](JsonWriter& out) { out.String(R"(say "hi" \ bye)"); }, R"(say "hi" \ bye)"},
        {"control bytes", [&](JsonWriter& out) { out.String(controls); }, controls},
        {"letters past ASCII", [](JsonWriter& out) { out.String("caf\xC3\xA9 \xE2\x82\xAC"); }, "caf\xC3\xA9 \xE2\x82\xAC"},
        {"markup stays text", [](JsonWriter& out) { out.String("</script><b>"); }, "</script><b>"},
        {"the smallest whole number",
         [](JsonWriter& out) { out.Int(std::numeric_limits<int64_t>::min()); }, std::numeric_limits<int64_t>::min()},
        {"the largest whole number",
         [](JsonWriter& out) { out.Int(std::numeric_limits<int64_t>::max()); }, std::numeric_limits<int64_t>::max()},
        {"members in order with a null",
         [](JsonWriter& out) { out.BeginObject().Key("a").Int(1).Key("b").Null().Key("c").String("x").EndObject(); },
         json{{"a", 1}, {"b", nullptr}, {"c", "x"}}},
        {"arrays of objects inside an object",
         [](JsonWriter& out) {
             // This case is about commas after a closed child: one is due between the objects in
             // "rows" and before "own" and "z", but none after the last element.
             out.BeginObject().Key("rows").BeginArray();
             // Each object ends in an empty array, so an array that closes without content must
             // still leave the writer ready for the next object's comma.
             for (int i = 0; i < 3; ++i) out.BeginObject().Key("n").Int(i).Key("e").BeginArray().EndArray().EndObject();
             out.EndArray().Key("own").BeginObject().EndObject().Key("z").BeginArray().Int(-1).Null().EndArray();
             out.EndObject();
         },
         json{{"rows", {{{"n", 0}, {"e", json::array()}}, {{"n", 1}, {"e", json::array()}}, {{"n", 2}, {"e", json::array()}}}},
              {"own", json::object()},
              {"z", {-1, nullptr}}}},
        {"a key that needs escaping",
         [](JsonWriter& out) { out.BeginObject().Key("k\"\n").Int(0).EndObject(); }, json{{"k\"\n", 0}}},
    };
    for (const Case& c : cases) {
        // A new writer for each case, so no text or nesting carries over from the one before.
        JsonWriter out;
        c.write(out);
        // With exceptions switched off, broken JSON gives a discarded value instead of a throw,
        // and the check below can then name the case and show its text.
        const json read = json::parse(out.Text(), nullptr, false);
        ASSERT_FALSE(read.is_discarded()) << c.what << ": " << out.Text();
        EXPECT_EQ(read, c.expected) << c.what << ": " << out.Text();
    }
}

}  // namespace
}  // namespace velmora::server
