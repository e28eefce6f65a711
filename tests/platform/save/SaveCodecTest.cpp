/*
 * Encodes typed tags to bytes and checks that decoding yields either equal data or nothing at all,
 * never a partial store. Most malformed inputs are made by patching a good encoding at fixed
 * offsets, so they depend on the layout: a four byte count, then for each tag the key length, key,
 * kind and value. The last test looks at the store in memory alone, without encoding.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/save/SaveCodec.h"

using engine::SaveBoolList;
using engine::SaveCodec;
using engine::SaveData;
using engine::SaveValue;

namespace {

SaveData EveryKind() {
    SaveData data;
    data.Set("bool", true);
    // The lowest 32-bit value, written as a difference because 2147483648 on its own does not fit
    // an int.
    data.Set("int", int32_t{-2147483647 - 1});
    data.Set("long", int64_t{-9000000000});
    data.Set("ulong", std::numeric_limits<uint64_t>::max());
    data.Set("float", -0.25f);
    data.Set("double", 1e300);
    // The length is passed because a plain C string would end at the zero byte and leave 6 of the
    // 11 bytes.
    data.Set("string", std::string("caf\xc3\xa9 \0 end", 11));
    data.Set("vector", engine::Vector3(1.5f, -2.0f, 1e-7f));
    data.Set("list", SaveBoolList{true, false, false, true});
    data.Set("emptyList", SaveBoolList{});
    data.Set("", std::string());  // an empty key is still a key
    return data;
}

}  // namespace

TEST(SaveCodec, EveryKindSurvivesTheRoundTrip) {
    const SaveData data = EveryKind();
    const std::optional<SaveData> back = SaveCodec::Decode(SaveCodec::Encode(data));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
    EXPECT_EQ(back->Get<std::string>("string")->size(), 11u) << "embedded zero bytes are kept";
    EXPECT_TRUE(back->Get<SaveBoolList>("emptyList")->empty());
}

TEST(SaveCodec, AnyTruncationIsRejected) {
    const std::vector<uint8_t> bytes = SaveCodec::Encode(EveryKind());
    // Starts at zero: no bytes at all are an error, not an empty store. The full length is left
    // out because it is valid.
    for (size_t size = 0; size < bytes.size(); ++size)
        EXPECT_FALSE(SaveCodec::Decode(std::span(bytes.data(), size))) << "cut at " << size;
}

TEST(SaveCodec, MalformedInputIsRejected) {
    SaveData one;
    one.Set("k", true);
    const std::vector<uint8_t> good = SaveCodec::Encode(one);
    // count(4) keylen(4) 'k' kind value
    const size_t kindAt = 9, valueAt = 10;
    // 4 + 4 + 1 + 1 + 1 = 11. If the layout changes, this stops the test before the patches below
    // hit the wrong bytes.
    ASSERT_EQ(good.size(), 11u);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    cases.push_back({"trailing bytes", good});
    cases.back().bytes.push_back(0);
    cases.push_back({"unknown kind", good});
    cases.back().bytes[kindAt] = 200;
    cases.push_back({"bool that is neither 0 nor 1", good});
    cases.back().bytes[valueAt] = 2;
    cases.push_back({"huge key length", good});
    cases.back().bytes[4] = 0xff;
    // Lengths are stored lowest byte first, so bytes 4 to 7 now read 0x7f0000ff, over two billion,
    // far past the end of the input.
    cases.back().bytes[7] = 0x7f;
    // Two tags with the same key: count 2, the same tag twice.
    std::vector<uint8_t> twice = good;
    // The lowest byte of the count. The copy below starts at byte 4 to leave out the count and
    // repeat only the tag.
    twice[0] = 2;
    twice.insert(twice.end(), good.begin() + 4, good.end());
    cases.push_back({"duplicate key", twice});
    // A list claiming four billion entries must not be allocated up front.
    SaveData list;
    list.Set("l", SaveBoolList{true});
    std::vector<uint8_t> hugeList = SaveCodec::Encode(list);
    // With a one letter key the list's count follows the kind at byte 9, so it fills bytes 10 to
    // 13.
    hugeList[10] = hugeList[11] = hugeList[12] = hugeList[13] = 0xff;
    cases.push_back({"huge list count", hugeList});

    for (const Case& c : cases) EXPECT_FALSE(SaveCodec::Decode(c.bytes)) << c.name;
}

TEST(SaveData, ATagHoldsOneKindAndAnotherKindReplacesIt) {
    SaveData data;
    data.Set("k", int32_t{7});
    EXPECT_EQ(data.Get<int32_t>("k"), 7);
    EXPECT_FALSE(data.Get<int64_t>("k")) << "another kind is not converted";
    data.Set("k", std::string("seven"));
    EXPECT_FALSE(data.Get<int32_t>("k"));
    EXPECT_EQ(data.Get<std::string>("k"), "seven");
    // The second Set replaced the tag, so there is still one.
    EXPECT_EQ(data.Size(), 1u);
    EXPECT_TRUE(data.Erase("k"));
    // The result tells whether there was something to erase.
    EXPECT_FALSE(data.Erase("k"));
    EXPECT_FALSE(data.Has("k"));
}
