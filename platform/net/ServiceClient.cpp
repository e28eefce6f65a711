/*
 * Turns the game's calls into HTTP requests and their JSON answers into typed results. Most public
 * calls build a path and a body and pass them to Call with a small reader for the reply. Call adds
 * the bearer token where asked, sends through the HttpClient and, on a 2xx answer, runs the reader
 * to fill the result's value. The readers go through Object, Text, Flag and Integer, which turn
 * malformed or missing JSON into empty values. Address, credentials and request template are read
 * when a call starts, so later changes do not touch requests already sent.
 */
#include "platform/net/ServiceClient.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using nlohmann::json;

// Percent-encodes byte by byte, so that a slash or an ampersand inside an id cannot split the path
// or the query: "a/b" becomes "a%2Fb", and the UTF-8 bytes C3 A9 become "%C3%A9".
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The unsigned type matters: bytes from 0x80 up stay positive, as isalnum and the index into
    // hex need.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string TrimmedBase(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

std::optional<json> Object(const std::string& body) {
    // With false as the last argument a syntax error gives a discarded value instead of an
    // exception.
    json value = json::parse(body, nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

// An absent key and a value that is not a string both give an empty string, so callers that
// require a field test for empty.
std::string Text(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// A field of the wrong kind reads as absent: an answer never throws.
bool Flag(const json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

int64_t Integer(const json& object, const char* key) {
    const auto found = object.find(key);
    // A number written as 12.0 is a floating-point value to the parser and gives 0 here.
    return found != object.end() && found->is_number_integer() ? found->get<int64_t>() : 0;
}

// The values follow the declaration order of ServiceScoreRow. Score, rank and time share one type,
// so swapping them would still compile.
ServiceScoreRow ReadRow(const json& row) {
    return {Text(row, "player"), Integer(row, "score"), Integer(row, "rank"), Integer(row, "time")};
}

ServiceAchievement ReadAchievement(const json& row) {
    const auto progress = row.find("progress");
    // Progress may arrive as 1 or as 0.5: is_number accepts both, where Integer would drop the
    // fraction form.
    return {Text(row, "achievement"), progress != row.end() && progress->is_number() ? progress->get<double>() : 0,
            Integer(row, "completedAt")};
}

// Whatever is neither Daily nor Weekly reads "all-time", so a new span needs its own case here.
const char* SpanText(ServiceSpan span) {
    return span == ServiceSpan::Daily ? "daily" : span == ServiceSpan::Weekly ? "weekly" : "all-time";
}

// Ignores the body, so for calls that use it the HTTP status alone decides success.
std::optional<Nothing> ReadNothing(const std::string&) { return Nothing{}; }

}  // namespace

// The HttpClient is held by reference and must outlive this object. Inside TrimmedBase(...) the
// name baseUrl means the parameter, not the member.
ServiceClient::ServiceClient(HttpClient& http, std::string baseUrl) : http(http), baseUrl(TrimmedBase(baseUrl)) {
    requestTemplate.connectTimeoutMs = 3000;
    requestTemplate.totalTimeoutMs = 8000;
    // 262144 bytes, a quarter of the HttpRequest default. Template() can still change this and the
    // timeouts.
    requestTemplate.maxResponseBytes = 256 * 1024;
}

// Passing nullopt signs the player out. A request already sent keeps the token it was given.
void ServiceClient::SetCredentials(std::optional<ServiceCredentials> newCredentials) {
    credentials = std::move(newCredentials);
}

template <typename T>
HttpRequestId ServiceClient::Call(const std::string& method, const std::string& path, const std::string& body,
                                  bool signedIn, std::function<std::optional<T>(const std::string&)> read,
                                  Callback<T> done) {
    // Wraps the reader and the callback into one handler, so that real answers and the early
    // failures below reach the caller the same way.
    auto answer = [read = std::move(read), done = std::move(done)](const HttpResponse& response) {
        ServiceResult<T> result{response, std::nullopt};
        // The value stays unset both on a failed exchange and on a body the reader rejects; the
        // response tells the two apart.
        if (response.Succeeded()) result.value = read(response.body);
        if (done) done(result);
    };
    // Tested before the credentials, so an offline call reports NoNetwork even when nobody is
    // signed in.
    if (!Configured()) return http.FailSoon(HttpStatus::NoNetwork, "no service address", std::move(answer));
    HttpRequest request = requestTemplate;
    request.method = method;
    request.url = baseUrl + path;
    request.body = body;
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    if (signedIn) {
        if (!credentials) {
            HttpResponse signedOut;
            signedOut.status = HttpStatus::Ok;
            // Status Ok with code 401 makes Succeeded() false, so the reader is not run on the
            // empty body.
            signedOut.code = 401;
            signedOut.error = "signed out";
            // The lambda drops the response FailSoon passes in and delivers signedOut instead,
            // since that is the one carrying the 401.
            return http.FailSoon(HttpStatus::Ok, "signed out", [answer, signedOut](const HttpResponse&) {
                answer(signedOut);
            });
        }
        request.headers.emplace_back("Authorization", "Bearer " + credentials->token);
    }
    return http.Send(std::move(request), std::move(answer));
}

HttpRequestId ServiceClient::CreatePlayer(const std::string& name, Callback<ServiceCredentials> done) {
    // Copied because the reader runs later. It is the trimmed address, and
    // ServiceCredentials::Load compares it exactly.
    const std::string service = baseUrl;
    return Call<ServiceCredentials>(
        "POST", "/v1/players", json{{"name", name}}.dump(), false,
        [service](const std::string& body) -> std::optional<ServiceCredentials> {
            const std::optional<json> object = Object(body);
            // An account lacking its id or token is useless, so it counts as an answer not
            // understood. The new credentials only go to the callback; using them takes a
            // SetCredentials call.
            if (!object || Text(*object, "player").empty() || Text(*object, "token").empty()) return std::nullopt;
            return ServiceCredentials{service, Text(*object, "player"), Text(*object, "token")};
        },
        std::move(done));
}

// The name must be valid UTF-8, since dump() throws on anything else.
HttpRequestId ServiceClient::Rename(const std::string& name, Callback<Nothing> done) {
    return Call<Nothing>("PUT", "/v1/players/me/name", json{{"name", name}}.dump(), true, ReadNothing,
                         std::move(done));
}

HttpRequestId ServiceClient::Profiles(const std::vector<std::string>& players,
                                      Callback<std::vector<ServiceProfile>> done) {
    std::string ids;
    // Ids are escaped before joining, so the commas between them stay plain separators: "p1" and
    // "a,b" give "p1,a%2Cb".
    for (const std::string& player : players) ids += (ids.empty() ? "" : ",") + Escape(player);
    return Call<std::vector<ServiceProfile>>(
        "GET", "/v1/profiles?ids=" + ids, "", true,
        [](const std::string& body) -> std::optional<std::vector<ServiceProfile>> {
            const std::optional<json> object = Object(body);
            // The contains test must come first: operator[] on a const json object requires the
            // key to exist.
            if (!object || !object->contains("profiles") || !(*object)["profiles"].is_array()) return std::nullopt;
            std::vector<ServiceProfile> profiles;
            // Entries that are not objects are skipped, so the list may be shorter than the one
            // asked for.
            for (const json& item : (*object)["profiles"])
                if (item.is_object()) profiles.push_back({Text(item, "player"), Text(item, "name")});
            return profiles;
        },
        std::move(done));
}

HttpRequestId ServiceClient::ReportScore(const std::string& board, int64_t score, Callback<Nothing> done) {
    return Call<Nothing>("POST", "/v1/boards/" + Escape(board) + "/scores", json{{"score", score}}.dump(), true,
                         ReadNothing, std::move(done));
}

HttpRequestId ServiceClient::LoadPage(const std::string& board, ServiceSpan span, ServiceStart start, int rows,
                                      Callback<ServicePage> done) {
    // Board "b 1", Weekly, Top and 10 rows give "/v1/boards/b%201?span=weekly&start=top&rows=10".
    const std::string path = "/v1/boards/" + Escape(board) + "?span=" + SpanText(span) +
                             "&start=" + (start == ServiceStart::Top ? "top" : "player") +
                             "&rows=" + std::to_string(rows);
    return Call<ServicePage>(
        "GET", path, "", true,
        [](const std::string& body) -> std::optional<ServicePage> {
            const std::optional<json> object = Object(body);
            if (!object || !object->contains("rows") || !(*object)["rows"].is_array()) return std::nullopt;
            ServicePage page{Text(*object, "board"), Text(*object, "span"), {}, std::nullopt};
            for (const json& row : (*object)["rows"])
                if (row.is_object()) page.rows.push_back(ReadRow(row));
            // A missing or malformed own row leaves page.own unset and does not fail the page.
            if (object->contains("own") && (*object)["own"].is_object()) page.own = ReadRow((*object)["own"]);
            return page;
        },
        std::move(done));
}

HttpRequestId ServiceClient::ReportAchievement(const std::string& achievement, double progress,
                                               Callback<ServiceAchievement> done) {
    return Call<ServiceAchievement>(
        "POST", "/v1/achievements/" + Escape(achievement) + "/progress", json{{"progress", progress}}.dump(), true,
        [](const std::string& body) -> std::optional<ServiceAchievement> {
            const std::optional<json> object = Object(body);
            if (!object) return std::nullopt;
            // Any JSON object is accepted; fields it lacks come back empty or 0.
            return ReadAchievement(*object);
        },
        std::move(done));
}

HttpRequestId ServiceClient::Achievements(Callback<std::vector<ServiceAchievement>> done) {
    return Call<std::vector<ServiceAchievement>>(
        "GET", "/v1/players/me/achievements", "", true,
        [](const std::string& body) -> std::optional<std::vector<ServiceAchievement>> {
            const std::optional<json> object = Object(body);
            // A missing list is a failure, while an empty one is a success with no achievements.
            if (!object || !object->contains("achievements") || !(*object)["achievements"].is_array())
                return std::nullopt;
            std::vector<ServiceAchievement> list;
            for (const json& row : (*object)["achievements"])
                if (row.is_object()) list.push_back(ReadAchievement(row));
            return list;
        },
        std::move(done));
}

HttpRequestId ServiceClient::SendEvents(const std::vector<ServiceEvent>& events, Callback<Nothing> done) {
    // Starts as an explicit array, so that no events are sent as [] and not as null.
    json list = json::array();
    for (const ServiceEvent& event : events) {
        // An explicit object for the same reason: an event without parameters sends {}.
        json params = json::object();
        // A key that occurs twice keeps its last value.
        for (const auto& [key, value] : event.params) params[key] = value;
        list.push_back({{"name", event.name}, {"params", params}, {"time", event.time}, {"session", event.session}});
    }
    // Analytics go with the player's credentials when there are any.
    return Call<Nothing>("POST", "/v1/events", json{{"events", list}}.dump(), credentials.has_value(), ReadNothing,
                         std::move(done));
}

HttpRequestId ServiceClient::CrossPromotion(const std::string& appId, int width, int height,
                                            Callback<ServiceCrossPromotion> done) {
    const std::string path = "/ads/?id=" + Escape(appId) + "&w=" + std::to_string(width) +
                             "&h=" + std::to_string(height) + "&p=2&v=2";
    // Sent without the player's token, signed in or not.
    return Call<ServiceCrossPromotion>(
        "GET", path, "", false,
        [](const std::string& body) -> std::optional<ServiceCrossPromotion> {
            // Tested before parsing, because an empty body is not valid JSON and would otherwise
            // read as a failure.
            if (body.empty()) return ServiceCrossPromotion{};  // nothing to show
            const std::optional<json> object = Object(body);
            if (!object) return std::nullopt;
            return ServiceCrossPromotion{Text(*object, "ad"), Text(*object, "url")};
        },
        std::move(done));
}

HttpRequestId ServiceClient::Rewarded(const std::string& appId, Callback<ServiceRewarded> done) {
    return Call<ServiceRewarded>(
        "GET", "/v1/rewarded?app=" + Escape(appId), "", false,
        [](const std::string& body) -> std::optional<ServiceRewarded> {
            const std::optional<json> object = Object(body);
            if (!object) return std::nullopt;
            ServiceRewarded rewarded;
            rewarded.available = Flag(*object, "available");
            rewarded.title = Text(*object, "title");
            // Longer than a day is no creative; it must not wrap into a short one.
            rewarded.seconds = static_cast<int>(std::clamp<int64_t>(Integer(*object, "seconds"), 0, 86400));
            // Entries that are not strings are dropped, which can leave the list empty for the
            // test below.
            if (object->contains("pictures") && (*object)["pictures"].is_array())
                for (const json& url : (*object)["pictures"])
                    if (url.is_string()) rewarded.pictures.push_back(url.get<std::string>());
            // An available offer needs a picture and a positive length: seconds of -5 clamp to 0
            // and reject it. An unavailable one passes without either.
            if (rewarded.available && (rewarded.pictures.empty() || rewarded.seconds <= 0)) return std::nullopt;
            return rewarded;
        },
        std::move(done));
}

// Bypasses Call: the address is used whole, no token is attached, and the callback gets the raw
// response.
HttpRequestId ServiceClient::Download(const std::string& url, HttpCallback done) {
    if (!Configured()) return http.FailSoon(HttpStatus::NoNetwork, "no service address", std::move(done));
    HttpRequest request = requestTemplate;
    request.url = url;
    // Replaces the template's limit, which is meant for JSON answers, even if Template() had
    // changed it.
    request.maxResponseBytes = 4 * 1024 * 1024;  // a picture
    return http.Send(std::move(request), std::move(done));
}

// Signed in as "p1" this gives "/boards?player=p1" after the base address; signed out, the plain
// board page. The token is never part of it.
std::string ServiceClient::LeaderboardsPageUrl() const {
    if (!Configured()) return {};
    return baseUrl + "/boards" + (credentials ? "?player=" + Escape(credentials->player) : std::string());
}

// This page belongs to one player, so without credentials the result is empty.
std::string ServiceClient::AchievementsPageUrl() const {
    if (!Configured() || !credentials) return {};
    return baseUrl + "/players/" + Escape(credentials->player) + "/achievements";
}

}  // namespace engine
