// The buckets the embedded store counts ranks with: ordered as the scores
// are, each one a run of neighbouring scores no wider than 1/256 of them.
#include "server/ScoreBuckets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmora::server {
namespace {

constexpr int64_t kMaxScore = (int64_t{1} << 53) - 1;  // the highest a board may allow

TEST(ScoreBucketsTest, EachBucketIsARunOfNeighbouringScoresInScoreOrder) {
    // Around every power of two, and the ends of the boards' range.
    std::vector<int64_t> probes{0, 1, 2, 255, 256, 510, 511, 512, 513, 1000, 1023, 1024, 1025, 999999, 1000000,
                                kMaxScore - 1, kMaxScore, std::numeric_limits<int64_t>::max()};
    for (int bit = 2; bit < 62; ++bit)
        for (const int64_t delta : {-2, -1, 0, 1, 2}) probes.push_back((int64_t{1} << bit) + delta);
    const size_t positives = probes.size();
    for (size_t i = 0; i < positives; ++i) probes.push_back(-probes[i] - 1);
    probes.push_back(std::numeric_limits<int64_t>::min());
    for (const int64_t score : probes) {
        const int64_t last = ScoreBuckets::Last(score);
        EXPECT_GE(last, score) << score;
        EXPECT_EQ(ScoreBuckets::Of(last), ScoreBuckets::Of(score)) << score;
        if (last < std::numeric_limits<int64_t>::max()) {
            EXPECT_EQ(ScoreBuckets::Of(last + 1), ScoreBuckets::Of(score) + 1) << score << ": the next bucket starts";
        }
        if (score > std::numeric_limits<int64_t>::min()) {
            EXPECT_LE(ScoreBuckets::Of(score - 1), ScoreBuckets::Of(score)) << score;
        }
        const int64_t magnitude = score >= 0 ? score : -(score + 1);
        const int64_t width = last - score;  // at least this wide
        EXPECT_LE(width, magnitude / 256) << score << ": a bucket is at most 1/256 of its scores wide";
    }
}

TEST(ScoreBucketsTest, ABoardOfAnyRangeHasAFewThousandBucketsAtMost) {
    const struct {
        int64_t low, high;
        int64_t atMost;
    } cases[] = {
        {0, 511, 512},
        {1, 1000000, 3600},
        {1, kMaxScore, 12000},
        {-kMaxScore, kMaxScore, 24000},
    };
    for (const auto& c : cases)
        EXPECT_LE(ScoreBuckets::Of(c.high) - ScoreBuckets::Of(c.low) + 1, c.atMost) << c.low << " to " << c.high;
}

TEST(ScoreBucketsTest, ScoresBelow512HaveABucketEach) {
    for (int64_t score = -512; score < 512; ++score) {
        EXPECT_EQ(ScoreBuckets::Of(score), score);
        EXPECT_EQ(ScoreBuckets::Last(score), score);
    }
}

}  // namespace
}  // namespace velmora::server
