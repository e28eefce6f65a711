// The rate limiter keeps a bucket per address and per player. However many
// different keys come, it keeps at most its bound of buckets, also when
// they have not filled up again (a refill rate slow beside the test) and so
// cannot be dropped as full ones are: otherwise each request past the bound
// would look through all of them again while the map grew on.
#include "server/RateLimiter.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::server {
namespace {

TEST(RateLimiterTest, ManyDifferentKeysNeverKeepMoreThanTheBoundOfBuckets) {
    struct Case {
        const char* what;
        double ratePerSecond;
        size_t keys;
    };
    constexpr size_t kBound = 100;
    const Case cases[] = {
        {"keys that each refill at once", 1e9, 10 * kBound},
        {"keys that stay half empty", 1e-6, 10 * kBound},
        {"just past the bound", 1e-6, kBound + 2},
    };
    for (const Case& c : cases) {
        RateLimiter limiter(c.ratePerSecond, 2, kBound);
        size_t mostKept = 0;
        for (size_t i = 0; i < c.keys; ++i) {
            EXPECT_TRUE(limiter.Allow("203.0.113." + std::to_string(i))) << c.what << ": a new key has a full bucket";
            mostKept = std::max(mostKept, limiter.Kept());
        }
        EXPECT_LE(mostKept, kBound) << c.what;
    }
}

TEST(RateLimiterTest, AKeyWithinTheBoundIsRefusedOnceItsBucketIsEmpty) {
    RateLimiter limiter(1e-6, 3, 100);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Allow("ann")) << i;
    for (int i = 0; i < 50; ++i) limiter.Allow("key-" + std::to_string(i));
    EXPECT_FALSE(limiter.Allow("ann")) << "other keys below the bound leave ann's bucket alone";
}

}  // namespace
}  // namespace velmora::server
