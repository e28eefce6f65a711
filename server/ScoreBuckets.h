#pragma once
// Scores grouped into buckets for counting ranks on a board of any size: a
// bucket is at most 1/256 of its scores wide (each score below 512 has its
// own), so a board holds a few thousand buckets at most, and a rank is the
// players of the buckets above plus a short count inside one bucket, instead
// of a count of every player above.
#include <cstdint>

namespace velmora::server {

class ScoreBuckets {
public:
    // The bucket of a score; a higher score never has a lower bucket.
    static int64_t Of(int64_t score);
    // The highest score in the same bucket as score.
    static int64_t Last(int64_t score);

private:
    static int64_t OfNonNegative(int64_t score);
    static int64_t FirstNonNegative(int64_t score);
    static int64_t LastNonNegative(int64_t score);
};

}  // namespace velmora::server
