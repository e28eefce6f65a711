#pragma once
// The time spans of a leaderboard: the current UTC day, the current ISO
// week (Monday to Sunday, UTC) and all time. Each span has a key of its own
// so a new day starts an empty daily board by itself.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/Store.h"

namespace velmora::server {

enum class Span { Daily, Weekly, AllTime };

std::optional<Span> ParseSpan(std::string_view text);  // "daily", "weekly", "all-time"
const char* SpanName(Span span);

// The key of the span that holds the moment now (Unix seconds).
SpanKey SpanAt(const std::string& board, Span span, int64_t now);
// The three spans a report at now goes into.
std::vector<SpanKey> SpansAt(const std::string& board, int64_t now);

std::string DayText(int64_t unixSeconds);  // YYYY-MM-DD, UTC

}  // namespace velmora::server
