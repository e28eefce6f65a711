// The span keys: UTC days and ISO weeks, across year ends.
#include <gtest/gtest.h>

#include "server/Spans.h"

namespace velmora::server {
namespace {

TEST(SpansTest, DaysAndIsoWeeksFollowUtcAcrossYearEnds) {
    struct Case {
        int64_t time;
        const char* day;
        const char* week;
    };
    const Case cases[] = {
        {0, "d1970-01-01", "w1970-W01"},             // a Thursday
        {1798415999, "d2026-12-27", "w2026-W52"},    // Sunday 23:59:59
        {1798416000, "d2026-12-28", "w2026-W53"},    // Monday 00:00:00
        {1798848000, "d2027-01-02", "w2026-W53"},    // Saturday of the same week, next year
        {1799020800, "d2027-01-04", "w2027-W01"},    // Monday
        {1609459200, "d2021-01-01", "w2020-W53"},    // a Friday
        {1704067200, "d2024-01-01", "w2024-W01"},    // a Monday
        {1735603200, "d2024-12-31", "w2025-W01"},    // a Tuesday in next year's first week
        {-1, "d1969-12-31", "w1970-W01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpanAt("b", Span::Daily, c.time).span, c.day) << c.time;
        EXPECT_EQ(SpanAt("b", Span::Weekly, c.time).span, c.week) << c.time;
        EXPECT_EQ(SpanAt("b", Span::AllTime, c.time).span, "all");
    }
}

TEST(SpansTest, OldSpansExpireAfterTheyEndAndAllTimeNever) {
    const int64_t monday = 1798416000;
    EXPECT_EQ(SpanAt("b", Span::Daily, monday + 5).expiresAt, monday + 86400 + 2 * 86400);
    EXPECT_EQ(SpanAt("b", Span::Weekly, monday + 3 * 86400).expiresAt, monday + 7 * 86400 + 7 * 86400);
    EXPECT_EQ(SpanAt("b", Span::AllTime, monday).expiresAt, 0);
}

}  // namespace
}  // namespace velmora::server
