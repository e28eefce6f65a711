#include "server/RateLimiter.h"

#include <algorithm>

namespace velmora::server {

namespace {
// Past this many keys, buckets that have filled up again are dropped: a full
// bucket is the same as no bucket.
constexpr size_t kMaxBucketsKept = 100000;
}  // namespace

bool RateLimiter::Allow(const std::string& key) {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex);
    if (buckets.size() > kMaxBucketsKept) ForgetFullBuckets(now);
    auto [entry, added] = buckets.try_emplace(key, Bucket{burst, now});
    Bucket& bucket = entry->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    bucket.tokens = std::min(burst, bucket.tokens + elapsed * rate);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets, [&](const auto& item) {
        const double elapsed = std::chrono::duration<double>(now - item.second.last).count();
        return item.second.tokens + elapsed * rate >= burst;
    });
}

}  // namespace velmora::server
