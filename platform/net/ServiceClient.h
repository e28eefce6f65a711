#pragma once
// The client of the game's own service (velmora-server), on HttpClient.
// Every call answers through its callback on the main thread in a later
// frame. Without a service address every call fails at once with
// HttpStatus::NoNetwork, so the game plays offline exactly as with a
// service that cannot be reached. Calls that act for the player need
// credentials (SetCredentials); without them they fail as "signed out"
// (HTTP status 401, as the service itself would answer).
//
// This layer knows the service's protocol, not the game's rules: which
// board a score goes to, when to sign in, what to show, is the game's.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/net/ServiceCredentials.h"

namespace engine {

template <typename T>
struct ServiceResult {
    // The transport's outcome and the raw answer; error also says why a call
    // failed at the service ("HTTP 404: no such board") or what it answered
    // could not be read ("answer not understood").
    HttpResponse response;
    std::optional<T> value;  // set when the call succeeded and the answer was understood (ServiceAnswers)
    bool Ok() const { return value.has_value(); }
};
struct Nothing {};

struct ServiceProfile {
    std::string player;
    std::string name;
};

struct ServiceScoreRow {
    std::string player;
    int64_t score = 0;
    int64_t rank = 0;
    int64_t time = 0;  // Unix seconds when the score was first reached
};

struct ServicePage {
    std::string board;
    std::string span;
    std::vector<ServiceScoreRow> rows;
    std::optional<ServiceScoreRow> own;
};

struct ServiceAchievement {
    std::string achievement;
    double progress = 0;
    int64_t completedAt = 0;  // 0 while not complete
};

struct ServiceEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
    int64_t time = 0;
    std::string session;
};

struct ServiceCrossPromotion {
    std::string ad;   // address of the picture (may be empty: nothing to show)
    std::string url;  // store identifier of the promoted app
};

struct ServiceRewarded {
    bool available = false;
    std::string title;
    int seconds = 0;
    std::vector<std::string> pictures;
};

enum class ServiceSpan { Daily, Weekly, AllTime };
enum class ServiceStart { Top, Player };

class ServiceClient {
public:
    template <typename T>
    using Callback = std::function<void(const ServiceResult<T>&)>;

    // baseUrl: "https://host[:port]" (http only for loopback); empty: offline.
    ServiceClient(HttpClient& http, std::string baseUrl);

    bool Configured() const { return !baseUrl.empty(); }
    const std::string& BaseUrl() const { return baseUrl; }
    void SetCredentials(std::optional<ServiceCredentials> credentials);
    const std::optional<ServiceCredentials>& Credentials() const { return credentials; }
    // Extra request settings for every call (timeouts, a CA bundle).
    HttpRequest& Template() { return requestTemplate; }

    // Whether the service answers at all (GET /healthz).
    HttpRequestId Health(Callback<Nothing> done);
    HttpRequestId CreatePlayer(const std::string& name, Callback<ServiceCredentials> done);
    // The signed-in player as the service knows it: a stored account is still good.
    HttpRequestId Me(Callback<ServiceProfile> done);
    HttpRequestId Rename(const std::string& name, Callback<Nothing> done);
    HttpRequestId Profiles(const std::vector<std::string>& players, Callback<std::vector<ServiceProfile>> done);
    HttpRequestId ReportScore(const std::string& board, int64_t score, Callback<Nothing> done);
    HttpRequestId LoadPage(const std::string& board, ServiceSpan span, ServiceStart start, int rows,
                           Callback<ServicePage> done);
    HttpRequestId ReportAchievement(const std::string& achievement, double progress,
                                    Callback<ServiceAchievement> done);
    HttpRequestId Achievements(Callback<std::vector<ServiceAchievement>> done);
    // With the player's credentials when there are any, unless asPlayer is false.
    HttpRequestId SendEvents(const std::vector<ServiceEvent>& events, Callback<Nothing> done, bool asPlayer = true);
    HttpRequestId CrossPromotion(const std::string& appId, int width, int height,
                                 Callback<ServiceCrossPromotion> done);
    HttpRequestId Rewarded(const std::string& appId, Callback<ServiceRewarded> done);
    // A picture or any other address the service handed out.
    HttpRequestId Download(const std::string& url, HttpCallback done);

    // The service's own screens, for the system browser.
    std::string LeaderboardsPageUrl() const;
    std::string AchievementsPageUrl() const;

private:
    template <typename T>
    HttpRequestId Call(const std::string& method, const std::string& path, const std::string& body, bool signedIn,
                       std::function<std::optional<T>(const std::string&)> read, Callback<T> done);

    HttpClient& http;
    std::string baseUrl;
    std::optional<ServiceCredentials> credentials;
    HttpRequest requestTemplate;
};

}  // namespace engine
