/*
 * Turns a moment in Unix seconds into the keys under which daily, weekly and all-time scores are
 * stored. SpanAt reduces the moment to a day number counted from 1970-01-01, writes the day or ISO
 * week as text and adds an expiry some days after the span's end. The arithmetic is in UTC
 * throughout, so a moment gives the same key whatever the machine's time zone.
 */
#include "server/Spans.h"

#include <chrono>
#include <cstdio>

namespace velmora::server {

namespace {

using namespace std::chrono;

constexpr int64_t kDaySeconds = 86400;
// Old spans stay readable a while after they end, then the store may drop them.
constexpr int64_t kDailyKeptSeconds = 2 * kDaySeconds;
constexpr int64_t kWeeklyKeptSeconds = 7 * kDaySeconds;

// Rounds down before 1970 too, where plain division would round towards zero: -1 gives -((1 +
// 86399) / 86400) = -1, not 0.
int64_t DayNumber(int64_t unixSeconds) {
    return unixSeconds >= 0 ? unixSeconds / kDaySeconds : -((-unixSeconds + kDaySeconds - 1) / kDaySeconds);
}

year_month_day DateOf(int64_t dayNumber) { return year_month_day{sys_days{days{dayNumber}}}; }

// ISO week: Monday is day 1; the week belongs to the year of its Thursday.
struct IsoWeek {
    int year;
    unsigned week;
    int64_t monday;  // day number
};

IsoWeek IsoWeekOf(int64_t dayNumber) {
    const unsigned isoWeekday = weekday{sys_days{days{dayNumber}}}.iso_encoding();
    const int64_t monday = dayNumber - (isoWeekday - 1);
    // Friday 2027-01-01 has its Thursday on 2026-12-31, 364 days after 1 January, so it falls in
    // week 364 / 7 + 1 = 53 of 2026.
    const int64_t thursday = monday + 3;
    const year_month_day thursdayDate = DateOf(thursday);
    const int64_t firstOfYear = sys_days{thursdayDate.year() / January / 1}.time_since_epoch().count();
    const unsigned week = static_cast<unsigned>((thursday - firstOfYear) / 7 + 1);
    return {static_cast<int>(thursdayDate.year()), week, monday};
}

}  // namespace

std::optional<Span> ParseSpan(std::string_view text) {
    if (text == "daily") return Span::Daily;
    if (text == "weekly") return Span::Weekly;
    if (text == "all-time") return Span::AllTime;
    return std::nullopt;
}

const char* SpanName(Span span) {
    switch (span) {
        case Span::Daily: return "daily";
        case Span::Weekly: return "weekly";
        case Span::AllTime: return "all-time";
    }
    return "all-time";
}

std::string DayText(int64_t unixSeconds) {
    const year_month_day date = DateOf(DayNumber(unixSeconds));
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

SpanKey SpanAt(const std::string& board, Span span, int64_t now) {
    const int64_t day = DayNumber(now);
    switch (span) {
        case Span::Daily:
            // The expiry counts from the end of the day: day 0 ends at 86400 and expires at 86400
            // + 172800 = 259200.
            return {board, "d" + DayText(now), (day + 1) * kDaySeconds + kDailyKeptSeconds};
        case Span::Weekly: {
            const IsoWeek week = IsoWeekOf(day);
            char text[16];
            std::snprintf(text, sizeof text, "w%04d-W%02u", week.year, week.week);
            // monday + 7 is the Monday after, where the week ends. The year in the key is the ISO
            // year, which can differ from the calendar year around 1 January.
            return {board, text, (week.monday + 7) * kDaySeconds + kWeeklyKeptSeconds};
        }
        case Span::AllTime: return {board, "all", 0};
    }
    return {board, "all", 0};
}

std::vector<SpanKey> SpansAt(const std::string& board, int64_t now) {
    return {SpanAt(board, Span::Daily, now), SpanAt(board, Span::Weekly, now), SpanAt(board, Span::AllTime, now)};
}

}  // namespace velmora::server
