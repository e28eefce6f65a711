#include "server/ScoreBuckets.h"

namespace velmora::server {

namespace {

constexpr int kExactBelowBits = 9;  // scores below 512 are buckets of one
constexpr int kKeptBits = 9;        // above, a bucket keeps a score's top 9 bits

// The position of the highest set bit (score > 0).
int HighBit(int64_t score) { return 63 - __builtin_clzll(static_cast<unsigned long long>(score)); }

}  // namespace

// From 512 up, the 256 buckets of each power of two follow those of the
// one below: (bits - 9) * 256 + the top 9 bits, which run from 256 to 511.
int64_t ScoreBuckets::OfNonNegative(int64_t score) {
    if (score < (int64_t{1} << kExactBelowBits)) return score;
    const int shift = HighBit(score) - (kKeptBits - 1);
    return (int64_t{shift} << (kKeptBits - 1)) + (score >> shift);
}

int64_t ScoreBuckets::FirstNonNegative(int64_t score) {
    if (score < (int64_t{1} << kExactBelowBits)) return score;
    const int shift = HighBit(score) - (kKeptBits - 1);
    return (score >> shift) << shift;
}

int64_t ScoreBuckets::LastNonNegative(int64_t score) {
    if (score < (int64_t{1} << kExactBelowBits)) return score;
    const int shift = HighBit(score) - (kKeptBits - 1);
    return FirstNonNegative(score) + ((int64_t{1} << shift) - 1);
}

// A negative score mirrors -score - 1 (which cannot overflow), so the
// buckets below zero run downwards from -1.
int64_t ScoreBuckets::Of(int64_t score) {
    return score >= 0 ? OfNonNegative(score) : -OfNonNegative(-(score + 1)) - 1;
}

int64_t ScoreBuckets::Last(int64_t score) {
    return score >= 0 ? LastNonNegative(score) : -FirstNonNegative(-(score + 1)) - 1;
}

}  // namespace velmora::server
