/*
 * Builds the requests to the game service and hands each reply to the caller's callback as a typed
 * result. The API methods assemble a path and a JSON body and go through Call, which adds the base
 * address, headers and credentials and wraps the callback around a reader, mostly one from
 * ServiceAnswers. Calls that cannot go out are queued with FailSoon, so their callbacks also run
 * later and not inside the call. Credentials are read when a call is made, so SetCredentials has
 * to come before the calls that need them. Download skips Call and passes on the raw response.
 */
#include "platform/net/ServiceClient.h"

#include <nlohmann/json.hpp>

#include "platform/net/ServiceAnswers.h"

namespace engine {

namespace {

using nlohmann::json;

// Percent-encodes every byte outside the unreserved URL characters, so an id cannot add a path
// segment or a query parameter: "a b/c" becomes "a%20b%2Fc". The unsigned loop variable keeps
// isalnum defined and the shift within the hex table for bytes of 0x80 and up.
std::string Escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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

// The paths added later start with a slash, so one left here would give a double slash. A base
// made only of slashes ends up empty.
std::string TrimmedBase(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    return url;
}

const char* SpanText(ServiceSpan span) {
    return span == ServiceSpan::Daily ? "daily" : span == ServiceSpan::Weekly ? "weekly" : "all-time";
}

// Gives a value whatever the body holds, so for calls using it any 2xx status is a success.
std::optional<Nothing> ReadNothing(const std::string&) { return Nothing{}; }

// A request's JSON body. Text that is not valid UTF-8 cannot be written as
// it is: each bad byte goes as U+FFFD instead of an exception in the frame.
std::string Body(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

ServiceClient::ServiceClient(HttpClient& http, std::string baseUrl) : http(http), baseUrl(TrimmedBase(baseUrl)) {
    // Call and Download start from a copy of this template, so these limits apply to both, except
    // that Download raises the response size. The HttpClient is held by reference and must outlive
    // this object.
    requestTemplate.connectTimeoutMs = 3000;
    requestTemplate.totalTimeoutMs = 8000;
    requestTemplate.maxResponseBytes = 256 * 1024;
}

void ServiceClient::SetCredentials(std::optional<ServiceCredentials> newCredentials) {
    // Passing nullopt signs out. Requests already sent keep the token they were given, because
    // Call copies it into their headers.
    credentials = std::move(newCredentials);
}

template <typename T>
HttpRequestId ServiceClient::Call(const std::string& method, const std::string& path, const std::string& body,
                                  bool signedIn, std::function<std::optional<T>(const std::string&)> read,
                                  Callback<T> done) {
    // Captures the reader and callback by value and not this, so a late answer does not touch the
    // ServiceClient.
    auto answer = [read = std::move(read), done = std::move(done)](const HttpResponse& response) {
        ServiceResult<T> result{response, std::nullopt};
        if (response.Succeeded()) {
            result.value = read(response.body);
            // The response still says Succeeded here, so a caller must test value, not only the
            // status, before using the result.
            if (!result.value) result.response.error = "answer not understood";
        } else if (response.status == HttpStatus::Ok && result.response.error.empty()) {
            // An answer outside 2xx gets its text here: a 404 with an error member "no board"
            // becomes "HTTP 404: no board", or just "HTTP 404" if the body says nothing. An error
            // already set is kept.
            const std::string message = ServiceAnswers::ErrorMessage(response.body);
            result.response.error = "HTTP " + std::to_string(response.code) + (message.empty() ? "" : ": " + message);
        }
        if (done) done(result);
    };
    // Tested before the credentials, so a client without an address reports NoNetwork even when
    // signed out.
    if (!Configured()) return http.FailSoon(HttpStatus::NoNetwork, "no service address", std::move(answer));
    HttpRequest request = requestTemplate;
    request.method = method;
    request.url = baseUrl + path;
    request.body = body;
    if (!body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    if (signedIn) {
        if (!credentials) {
            // A missing sign-in is shaped like the service's own 401, so callers handle both in
            // one place. FailSoon cannot set a code, so the lambda ignores the response it is
            // given and passes this one on.
            HttpResponse signedOut;
            signedOut.status = HttpStatus::Ok;
            signedOut.code = 401;
            signedOut.error = "signed out";
            return http.FailSoon(HttpStatus::Ok, "signed out", [answer, signedOut](const HttpResponse&) {
                answer(signedOut);
            });
        }
        request.headers.emplace_back("Authorization", "Bearer " + credentials->token);
    }
    return http.Send(std::move(request), std::move(answer));
}

HttpRequestId ServiceClient::CreatePlayer(const std::string& name, Callback<ServiceCredentials> done) {
    // Copied so that the reader, which runs later, needs no access to this object and ties the
    // account to the address the request was sent to.
    const std::string service = baseUrl;
    return Call<ServiceCredentials>(
        "POST", "/v1/players", Body({{"name", name}}), false,
        [service](const std::string& body) { return ServiceAnswers::Account(body, service); }, std::move(done));
}

HttpRequestId ServiceClient::Health(Callback<Nothing> done) {
    return Call<Nothing>("GET", "/healthz", "", false, ReadNothing, std::move(done));
}

HttpRequestId ServiceClient::Me(Callback<ServiceProfile> done) {
    return Call<ServiceProfile>("GET", "/v1/players/me", "", true, ServiceAnswers::Player, std::move(done));
}

HttpRequestId ServiceClient::Rename(const std::string& name, Callback<Nothing> done) {
    return Call<Nothing>("PUT", "/v1/players/me/name", Body({{"name", name}}), true, ReadNothing,
                         std::move(done));
}

HttpRequestId ServiceClient::Profiles(const std::vector<std::string>& players,
                                      Callback<std::vector<ServiceProfile>> done) {
    std::string ids;
    // The separating comma stays plain while one inside an id is escaped: the ids "a" and "b,c"
    // give "a,b%2Cc". The reader refuses an answer of more than kMaxRows profiles.
    for (const std::string& player : players) ids += (ids.empty() ? "" : ",") + Escape(player);
    return Call<std::vector<ServiceProfile>>(
        "GET", "/v1/profiles?ids=" + ids, "", true,
        ServiceAnswers::Profiles, std::move(done));
}

HttpRequestId ServiceClient::ReportScore(const std::string& board, int64_t score, Callback<Nothing> done) {
    return Call<Nothing>("POST", "/v1/boards/" + Escape(board) + "/scores", Body({{"score", score}}), true,
                         ReadNothing, std::move(done));
}

HttpRequestId ServiceClient::LoadPage(const std::string& board, ServiceSpan span, ServiceStart start, int rows,
                                      Callback<ServicePage> done) {
    // Weekly, Top and 10 rows of board "main" give /v1/boards/main?span=weekly&start=top&rows=10.
    // The row count goes out as given, but an answer of more than kMaxRows rows is not understood.
    const std::string path = "/v1/boards/" + Escape(board) + "?span=" + SpanText(span) +
                             "&start=" + (start == ServiceStart::Top ? "top" : "player") +
                             "&rows=" + std::to_string(rows);
    return Call<ServicePage>(
        "GET", path, "", true,
        ServiceAnswers::Page, std::move(done));
}

HttpRequestId ServiceClient::ReportAchievement(const std::string& achievement, double progress,
                                               Callback<ServiceAchievement> done) {
    // The JSON writer turns a NaN or infinite progress into null, so the caller should pass a
    // finite number.
    return Call<ServiceAchievement>(
        "POST", "/v1/achievements/" + Escape(achievement) + "/progress", Body({{"progress", progress}}), true,
        ServiceAnswers::Achievement, std::move(done));
}

HttpRequestId ServiceClient::Achievements(Callback<std::vector<ServiceAchievement>> done) {
    return Call<std::vector<ServiceAchievement>>(
        "GET", "/v1/players/me/achievements", "", true,
        ServiceAnswers::Achievements, std::move(done));
}

HttpRequestId ServiceClient::SendEvents(const std::vector<ServiceEvent>& events, Callback<Nothing> done,
                                        bool asPlayer) {
    // Starting from an explicit array makes an empty event list go out as [] and not null; params
    // starts as an object for the same reason.
    json list = json::array();
    for (const ServiceEvent& event : events) {
        json params = json::object();
        // If a key comes twice, the later value replaces the earlier one.
        for (const auto& [key, value] : event.params) params[key] = value;
        list.push_back({{"name", event.name}, {"params", params}, {"time", event.time}, {"session", event.session}});
    }
    // Analytics go with the player's credentials when there are any.
    return Call<Nothing>("POST", "/v1/events", Body({{"events", list}}), asPlayer && credentials.has_value(),
                         ReadNothing, std::move(done));
}

HttpRequestId ServiceClient::CrossPromotion(const std::string& appId, int width, int height,
                                            Callback<ServiceCrossPromotion> done) {
    const std::string path = "/ads/?id=" + Escape(appId) + "&w=" + std::to_string(width) +
                             "&h=" + std::to_string(height) + "&p=2&v=2";
    // Sent without credentials, so it needs no account. An empty body counts as success here, with
    // a default-built promotion as its value.
    return Call<ServiceCrossPromotion>(
        "GET", path, "", false,
        ServiceAnswers::CrossPromotion, std::move(done));
}

HttpRequestId ServiceClient::Rewarded(const std::string& appId, Callback<ServiceRewarded> done) {
    return Call<ServiceRewarded>(
        "GET", "/v1/rewarded?app=" + Escape(appId), "", false,
        ServiceAnswers::Rewarded, std::move(done));
}

HttpRequestId ServiceClient::Download(const std::string& url, HttpCallback done) {
    // The url is complete, so the base address is not added to it, yet an unconfigured client
    // still refuses. No Authorization header is added, and done has to check the status itself.
    if (!Configured()) return http.FailSoon(HttpStatus::NoNetwork, "no service address", std::move(done));
    HttpRequest request = requestTemplate;
    request.url = url;
    request.maxResponseBytes = 4 * 1024 * 1024;  // a picture
    return http.Send(std::move(request), std::move(done));
}

std::string ServiceClient::LeaderboardsPageUrl() const {
    if (!Configured()) return {};
    // Signed out, the page is still offered, just without a player in the query.
    return baseUrl + "/boards" + (credentials ? "?player=" + Escape(credentials->player) : std::string());
}

std::string ServiceClient::AchievementsPageUrl() const {
    // The player is part of this path, so there is no page without credentials; an empty string
    // tells the caller so.
    if (!Configured() || !credentials) return {};
    return baseUrl + "/players/" + Escape(credentials->player) + "/achievements";
}

}  // namespace engine
