/*
 * Keeps players, boards, achievements and analytics events in Redis through a bounded pool of
 * connections. A method takes a Lease, sends a command, a pipeline or a Lua script, and decodes
 * the reply; the connection goes back when the lease leaves scope. Decisions that depend on stored
 * values are made inside the scripts, which Redis runs one at a time, so servers sharing it cannot
 * interleave between the check and the write. The text formats the scripts write are taken apart
 * again by ParseMember and ParseAchievement, so each pair must change together.
 */
#include "server/RedisStore.h"

#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "server/PageWindow.h"
#include "server/Spans.h"

namespace velmora::server {

namespace {

// The check and the write are one script, so of two calls racing for the same id just one gets 1
// and the other's token is not stored.
const RedisScript kCreatePlayer(R"lua(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 'token', ARGV[1], 'name', ARGV[2], 'created', ARGV[3])
return 1
)lua");

// KEYS: (sorted set, member hash) per span, then the board's sequence.
// ARGV: player, score, now, then each span's expiry (0: never).
const RedisScript kReportScore(R"lua(
local spans = (#KEYS - 1) / 2
local score = tonumber(ARGV[2])
for i = 1, spans do
  local z, m = KEYS[2 * i - 1], KEYS[2 * i]
  local old = redis.call('HGET', m, ARGV[1])
  local better = true
  if old then
    local oldScore = redis.call('ZSCORE', z, old)
    if oldScore and tonumber(oldScore) >= score then better = false
    else redis.call('ZREM', z, old) end
  end
  if better then
    local seq = redis.call('INCR', KEYS[#KEYS])
    local member = string.format('%015d', 999999999999999 - seq) .. ':' .. ARGV[3] .. ':' .. ARGV[1]
    redis.call('ZADD', z, ARGV[2], member)
    redis.call('HSET', m, ARGV[1], member)
  end
  local expiry = tonumber(ARGV[3 + i])
  if expiry > 0 then
    redis.call('EXPIREAT', z, expiry)
    redis.call('EXPIREAT', m, expiry)
  end
end
return 1
)lua");

// A page in one step, so its rows and ranks see the same board.
// KEYS: the span's sorted set and member hash. ARGV: the asking player (or
// ''), 'player' to hold them near the middle or 'top', the rows wanted.
// Returns their member (or ''), their score (or ''), their rank (0 without
// a row), the offset of the first row, its rank, and the rows as member,
// score pairs. Where the player goes on the page is RowsBeforePlayer's rule.
const RedisScript kLoadPage(R"lua(
local set, rows = KEYS[1], tonumber(ARGV[3])
local member, score, rank, offset = '', '', 0, 0
if ARGV[1] ~= '' then member = redis.call('HGET', KEYS[2], ARGV[1]) or '' end
if member ~= '' then
  local found = redis.call('ZSCORE', set, member)
  local position = redis.call('ZREVRANK', set, member)
  if found and position then
    score = found
    rank = redis.call('ZCOUNT', set, '(' .. found, '+inf') + 1
    if ARGV[2] == 'player' then
      local card = redis.call('ZCARD', set)
      local before = math.min(position, rows)
      local after = math.min(card - position, rows)
      local wanted = math.max(math.floor(rows / 2), after >= rows and 0 or rows - after)
      offset = position - math.min(before, wanted)
    end
  else
    member = ''
  end
end
local range = redis.call('ZREVRANGE', set, offset, offset + rows - 1, 'WITHSCORES')
local firstRank = 0
if #range > 0 then firstRank = redis.call('ZCOUNT', set, '(' .. range[2], '+inf') + 1 end
return {member, score, rank, offset, firstRank, range}
)lua");

// Keeps the highest progress and the first time it reached 100.
// Stored as "progress|completedAt".
const RedisScript kReportAchievement(R"lua(
local current = redis.call('HGET', KEYS[1], ARGV[1])
local progress, completed = -1, 0
if current then
  local bar = string.find(current, '|', 1, true)
  progress = tonumber(string.sub(current, 1, bar - 1))
  completed = tonumber(string.sub(current, bar + 1))
end
local new = tonumber(ARGV[2])
if new > progress then
  if new >= 100 and completed == 0 then completed = tonumber(ARGV[3]) end
  current = ARGV[2] .. '|' .. string.format('%d', completed)
  redis.call('HSET', KEYS[1], ARGV[1], current)
end
return current
)lua");

std::string PlayerKey(const std::string& player) { return "player:" + player; }
// Redis Cluster picks the slot from the text inside the braces alone, which lets one script touch
// a board's sets, hashes and sequence together.
std::string BoardTag(const std::string& board) { return "{board:" + board + "}"; }
std::string SetKey(const SpanKey& span) { return BoardTag(span.board) + ":scores:" + span.span; }
std::string MemberKey(const SpanKey& span) { return BoardTag(span.board) + ":members:" + span.span; }
std::string SequenceKey(const std::string& board) { return BoardTag(board) + ":sequence"; }
std::string AchievementKey(const std::string& player) { return "achievements:" + player; }

int64_t ToInt(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }
// Redis keeps sorted set scores as doubles and may print a large one with an exponent: "1e+17"
// would come out of ToInt as 1.
int64_t ScoreOf(const std::string& text) { return static_cast<int64_t>(std::strtod(text.c_str(), nullptr)); }

struct Member {
    int64_t setAt = 0;
    std::string player;
};

// Splits at the first two colons only, so a player id may hold colons itself.
// "999999999999998:1700000000:ann" has them at 15 and 26, giving the time 1700000000 and the
// player "ann". Text with fewer colons gives an empty player and time 0.
Member ParseMember(const std::string& member) {
    const size_t first = member.find(':');
    const size_t second = member.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    return {ToInt(member.substr(first + 1, second - first - 1)), member.substr(second + 1)};
}

// Reads a ZREVRANGE ... WITHSCORES answer.
std::vector<ScoreRow> ReadRows(const redisReply* reply) {
    std::vector<ScoreRow> rows;
    // Members and scores alternate, so the loop moves by two. The rank in each row stays 0 here;
    // LoadPage hands over the first row's rank separately.
    for (size_t i = 0; i + 1 < reply->elements; i += 2) {
        const Member member = ParseMember(ReplyText(reply->element[i]));
        rows.push_back({member.player, ScoreOf(ReplyText(reply->element[i + 1])), 0, member.setAt});
    }
    return rows;
}

// 17 significant digits bring back the identical double when read again. The script stores this
// text as it is, and the longest such text fits in the 32 bytes.
std::string ProgressText(double progress) {
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", progress);
    return text;
}

// "50|0" is progress 50, not completed; "100|1700000000" was completed at that time. Text without
// a bar counts as no progress.
AchievementRow ParseAchievement(const std::string& achievement, const std::string& stored) {
    const size_t bar = stored.find('|');
    if (bar == std::string::npos) return {achievement, 0, 0};
    return {achievement, std::strtod(stored.substr(0, bar).c_str(), nullptr), ToInt(stored.substr(bar + 1))};
}

}  // namespace

RedisStore::Lease::Lease(RedisStore& store) : store(store) {
    std::unique_lock lock(store.mutex);
    // openConnections counts idle connections, leased ones and those still being opened. With none
    // idle and the bound reached, the caller waits here until a lease ends, with no time limit.
    store.released.wait(lock, [&] { return !store.idle.empty() || store.openConnections < store.maxConnections; });
    if (!store.idle.empty()) {
        connection = std::move(store.idle.back());
        store.idle.pop_back();
        return;
    }
    // The place is taken before the mutex is released, so callers opening at the same moment
    // cannot pass the bound. Connecting can take seconds and happens unlocked, so that other
    // leases can end meanwhile.
    ++store.openConnections;
    lock.unlock();
    try {
        connection = std::make_unique<RedisConnection>(store.host, store.port);
    } catch (...) {
        // A lease whose constructor throws is never destroyed, so the place is given back here.
        // Without the wake-up a waiting caller could sleep on although there is room again.
        std::lock_guard relock(store.mutex);
        --store.openConnections;
        store.released.notify_one();
        throw;
    }
}

RedisStore::Lease::~Lease() {
    {
        std::lock_guard lock(store.mutex);
        if (connection->Broken()) --store.openConnections;  // the next call opens a fresh one
        else store.idle.push_back(std::move(connection));
    }
    // Either outcome above lets one waiter go on, with an idle connection or with room for a new
    // one, so waking one is enough. The lock is already released, so the woken thread does not run
    // straight into it.
    store.released.notify_one();
}

// At least one connection, since with a bound of zero or less the first Lease would wait forever.
RedisStore::RedisStore(const std::string& address, int maxConnections) : maxConnections(std::max(1, maxConnections)) {
    // The last colon separates the port, so a host with colons works: "::1:6379" gives "::1" and
    // 6379.
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos) throw StoreError("--redis wants HOST:PORT, not " + address);
    host = address.substr(0, colon);
    port = std::atoi(address.c_str() + colon + 1);
    if (port <= 0 || port > 65535) throw StoreError("--redis: bad port in " + address);
    // Needs host and port, so it comes after both are set. The connection it opens then stays idle
    // for the first real call.
    Lease check(*this);  // fail at start when Redis is not there
    check->Command({"PING"});
}

bool RedisStore::CreatePlayer(const std::string& player, const std::string& tokenHash, const std::string& name,
                              int64_t now) {
    Lease redis(*this);
    const RedisReply reply =
        redis->Run(kCreatePlayer, {"1", PlayerKey(player), tokenHash, name, std::to_string(now)});
    return reply->integer == 1;
}

std::optional<std::string> RedisStore::TokenHash(const std::string& player) {
    Lease redis(*this);
    const RedisReply reply = redis->Command({"HGET", PlayerKey(player), "token"});
    if (ReplyIsNil(reply.get())) return std::nullopt;
    return ReplyText(reply.get());
}

std::optional<std::string> RedisStore::Name(const std::string& player) {
    Lease redis(*this);
    const RedisReply reply = redis->Command({"HGET", PlayerKey(player), "name"});
    if (ReplyIsNil(reply.get())) return std::nullopt;
    return ReplyText(reply.get());
}

// HSET creates a missing hash, so the player must already exist: a hash made here would hold no
// token, and CreatePlayer would then refuse that id.
void RedisStore::Rename(const std::string& player, const std::string& name) {
    Lease redis(*this);
    redis->Command({"HSET", PlayerKey(player), "name", name});
}

// One round trip for all the names. Players without a name are left out, so the result can be
// shorter than the list asked for: match by id, not by position. An empty list returns before a
// connection is taken.
std::vector<Profile> RedisStore::Profiles(const std::vector<std::string>& players) {
    if (players.empty()) return {};
    std::vector<std::vector<std::string>> commands;
    for (const std::string& player : players) commands.push_back({"HGET", PlayerKey(player), "name"});
    Lease redis(*this);
    const std::vector<RedisReply> replies = redis->Pipeline(commands);
    std::vector<Profile> profiles;
    for (size_t i = 0; i < players.size(); ++i)
        if (!ReplyIsNil(replies[i].get())) profiles.push_back({players[i], ReplyText(replies[i].get())});
    return profiles;
}

// The spans must belong to one board, as the sequence key comes from the first and a script's keys
// must share a slot. Three spans give a key count of 7: three pairs and the sequence. After them
// come player, score and time, then three expiries, which the script reads from ARGV[4] on. A
// score no higher than the stored one leaves that span's row as it was.
void RedisStore::ReportScore(const std::vector<SpanKey>& spans, const std::string& player, int64_t score,
                             int64_t now) {
    if (spans.empty()) return;
    std::vector<std::string> args{std::to_string(spans.size() * 2 + 1)};
    for (const SpanKey& span : spans) {
        args.push_back(SetKey(span));
        args.push_back(MemberKey(span));
    }
    // The sequence settles ties: number 1 is written as 999999999999998 and number 2 as
    // 999999999999997. ZREVRANGE puts the larger text first among equal scores, so the earlier
    // report leads.
    args.push_back(SequenceKey(spans.front().board));
    args.insert(args.end(), {player, std::to_string(score), std::to_string(now)});
    for (const SpanKey& span : spans) args.push_back(std::to_string(span.expiresAt));
    Lease redis(*this);
    redis->Run(kReportScore, args);
}

// With 10 rows and the player at position 50 of 200, the script puts 5 rows before them and starts
// at 45. At position 197 only 3 rows are left from the player on, so 7 go before and the page
// starts at 190, still full. Ranks count the higher scores plus one, so 90, 80, 80, 70 rank 1, 2,
// 2, 4.
StoredPage RedisStore::LoadPage(const SpanKey& span, PageStart start, const std::string& player, int rows) {
    Lease redis(*this);
    const RedisReply reply = redis->Run(kLoadPage, {"2", SetKey(span), MemberKey(span), player,
                                                    start == PageStart::AroundPlayer ? "player" : "top",
                                                    std::to_string(rows)});
    // The code below indexes six parts and walks the last as an array, so the shape is checked
    // first.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 6 || reply->element[5]->type != REDIS_REPLY_ARRAY)
        throw StoreError("redis: a page came back malformed");
    const redisReply* const* parts = reply->element;
    StoredPage page;
    const std::string ownMember = ReplyText(parts[0]);
    // An empty member means that no player was asked for or that they have no row in this span,
    // and own is then not filled in.
    if (!ownMember.empty())
        page.own = ScoreRow{player, ScoreOf(ReplyText(parts[1])), parts[2]->integer, ParseMember(ownMember).setAt};
    page.offset = parts[3]->integer;
    page.firstRank = parts[4]->integer;
    page.rows = ReadRows(parts[5]);
    return page;
}

// Returns what is stored after the call, which can be more than was reported: 50 against a stored
// "80|0" gives 80. A second report of 100 is not higher than the first, so the completion time
// stays.
AchievementRow RedisStore::ReportAchievement(const std::string& player, const std::string& achievement,
                                             double progress, int64_t now) {
    Lease redis(*this);
    const RedisReply reply = redis->Run(kReportAchievement, {"1", AchievementKey(player), achievement,
                                                             ProgressText(progress), std::to_string(now)});
    return ParseAchievement(achievement, ReplyText(reply.get()));
}

std::vector<AchievementRow> RedisStore::Achievements(const std::string& player) {
    Lease redis(*this);
    const RedisReply reply = redis->Command({"HGETALL", AchievementKey(player)});
    std::vector<AchievementRow> rows;
    for (size_t i = 0; i + 1 < reply->elements; i += 2)
        rows.push_back(ParseAchievement(ReplyText(reply->element[i]), ReplyText(reply->element[i + 1])));
    // HGETALL promises no order, so sorting by name keeps the answer the same from call to call.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.achievement < b.achievement; });
    return rows;
}

// MULTI and EXEC frame the batch, so another client never sees part of it. Two events make 8
// commands: three for each and the two around them. The answers in between only say that a command
// was queued; the last one, to EXEC, tells whether the batch ran.
void RedisStore::StoreEvents(const std::vector<AnalyticsEvent>& events) {
    std::vector<std::vector<std::string>> commands{{"MULTI"}};
    for (const AnalyticsEvent& event : events) {
        // The day is that of receipt, not the time the client gave.
        const std::string day = DayText(event.receivedAt);
        const nlohmann::json record = {{"name", event.name},       {"params", event.params},
                                       {"time", event.clientTime}, {"session", event.session},
                                       {"player", event.player},   {"received", event.receivedAt}};
        commands.push_back({"RPUSH", "events:" + day, record.dump()});
        commands.push_back({"HINCRBY", "event-counts:" + day, event.name, "1"});
        // This set is the list of days CountEvents starts from; adding a day again changes
        // nothing.
        commands.push_back({"SADD", "event-days", day});
    }
    commands.push_back({"EXEC"});
    Lease redis(*this);
    const std::vector<RedisReply> replies = redis->Pipeline(commands);
    if (ReplyIsNil(replies.back().get())) throw StoreError("redis: the event batch was not stored");
}

std::vector<EventCount> RedisStore::CountEvents(int64_t since) {
    Lease redis(*this);
    const RedisReply days = redis->Command({"SMEMBERS", "event-days"});
    std::vector<std::string> wanted;
    const std::string first = DayText(since);
    // Days are compared as text, which relies on DayText giving text that sorts by date. The day
    // that since falls in is counted whole.
    for (size_t i = 0; i < days->elements; ++i)
        if (ReplyText(days->element[i]) >= first) wanted.push_back(ReplyText(days->element[i]));
    std::sort(wanted.begin(), wanted.end());
    std::vector<EventCount> counts;
    for (const std::string& day : wanted) {
        const RedisReply names = redis->Command({"HGETALL", "event-counts:" + day});
        std::vector<EventCount> ofDay;
        for (size_t i = 0; i + 1 < names->elements; i += 2)
            ofDay.push_back({day, ReplyText(names->element[i]), ToInt(ReplyText(names->element[i + 1]))});
        std::sort(ofDay.begin(), ofDay.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
        counts.insert(counts.end(), ofDay.begin(), ofDay.end());
    }
    return counts;
}

bool RedisStore::Healthy() {
    try {
        // Taken inside the try, so that a failure to connect also answers false. The check uses a
        // place in the pool and waits for one like any other call.
        Lease redis(*this);
        return ReplyText(redis->Command({"PING"}).get()) == "PONG";
    } catch (const StoreError&) {
        return false;
    }
}

}  // namespace velmora::server
