#pragma once
// A token bucket per key (an address or a player): each request takes one
// token, tokens come back at `rate` per second up to `burst`. An empty
// bucket means the request is answered 429.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmora::server {

class RateLimiter {
public:
    static constexpr size_t kMaxBucketsKept = 100000;

    RateLimiter(double ratePerSecond, double burst, size_t maxKept = kMaxBucketsKept)
        : rate(ratePerSecond), burst(burst), maxKept(maxKept) {}

    bool Allow(const std::string& key);
    size_t Kept();  // buckets held now

private:
    using Clock = std::chrono::steady_clock;
    struct Bucket {
        double tokens;
        Clock::time_point last;
    };
    void MakeRoom(Clock::time_point now);
    void ForgetFullBuckets(Clock::time_point now);

    const double rate;
    const double burst;
    const size_t maxKept;
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

}  // namespace velmora::server
