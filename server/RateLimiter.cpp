#include "server/RateLimiter.h"

#include <algorithm>

namespace velmora::server {

bool RateLimiter::Allow(const std::string& key) {
    const Clock::time_point now = Clock::now();
    std::lock_guard lock(mutex);
    auto entry = buckets.find(key);
    if (entry == buckets.end()) {
        if (buckets.size() >= maxKept) MakeRoom(now);
        entry = buckets.emplace(key, Bucket{burst, now}).first;
    }
    Bucket& bucket = entry->second;
    const double elapsed = std::chrono::duration<double>(now - bucket.last).count();
    bucket.tokens = std::min(burst, bucket.tokens + elapsed * rate);
    bucket.last = now;
    if (bucket.tokens < 1.0) return false;
    bucket.tokens -= 1.0;
    return true;
}

size_t RateLimiter::Kept() {
    std::lock_guard lock(mutex);
    return buckets.size();
}

// Buckets that have filled up again go first: a full bucket is the same as
// none. When that leaves more than half the bound, every bucket goes: each
// key then starts full again, which lets it at most one burst more, and the
// next look through them all is half a bound of new keys away instead of at
// the very next one.
void RateLimiter::MakeRoom(Clock::time_point now) {
    ForgetFullBuckets(now);
    if (buckets.size() > maxKept / 2) buckets.clear();
}

void RateLimiter::ForgetFullBuckets(Clock::time_point now) {
    std::erase_if(buckets, [&](const auto& item) {
        const double elapsed = std::chrono::duration<double>(now - item.second.last).count();
        return item.second.tokens + elapsed * rate >= burst;
    });
}

}  // namespace velmora::server
