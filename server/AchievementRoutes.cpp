// Achievements: the configured ones, progress reports and a player's list.
#include <cmath>

#include "server/Service.h"

namespace velmora::server {

namespace {

using nlohmann::json;

// A completedAt of 0 stands for not completed and is sent as null, so that clients do not take it
// for a time.
json RowJson(const AchievementRow& row) {
    return {{"achievement", row.achievement}, {"progress", row.progress},
            {"completedAt", row.completedAt == 0 ? json(nullptr) : json(row.completedAt)}};
}

void ListAchievements(Service& service, httplib::Response& response) {
    json list = json::array();
    for (const AchievementConfig& achievement : service.GetCatalogue().Achievements())
        list.push_back({{"id", achievement.id}, {"title", achievement.title}});
    Service::Reply(response, 200, {{"achievements", list}});
}

// Checks run in order: the achievement, the sign-in, then the body. SignedIn and BodyObject are
// handed the response, so when they return nothing the handler leaves without writing to it.
void ReportProgress(Service& service, const httplib::Request& request, httplib::Response& response) {
    const AchievementConfig* achievement = service.GetCatalogue().Achievement(request.matches[1]);
    if (!achievement) return Service::Fail(response, 404, "no such achievement");
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    const std::optional<json> body = Service::BodyObject(request, response);
    if (!body) return;
    const auto progress = body->find("progress");
    if (progress == body->end() || !progress->is_number())
        return Service::Fail(response, 400, "progress is a number from 0 to 100");
    const double value = progress->get<double>();
    // NaN would slip through both comparisons, hence the separate test for finite values. Both
    // ends count as valid: 0 and 100 pass, 100.5 gets a 400.
    if (!std::isfinite(value) || value < 0 || value > 100)
        return Service::Fail(response, 400, "progress is a number from 0 to 100");
    // The reply is built from the row the store returns, not from the number that was sent.
    const AchievementRow row = service.GetStore().ReportAchievement(*player, achievement->id, value, service.Now());
    Service::Reply(response, 200, RowJson(row));
}

// The player comes from the sign-in and not from the path, so callers get only their own rows.
void PlayerAchievements(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    json list = json::array();
    for (const AchievementRow& row : service.GetStore().Achievements(*player)) list.push_back(RowJson(row));
    Service::Reply(response, 200, {{"achievements", list}});
}

}  // namespace

// The handlers hold service by reference, so it must outlive the server's use of them. The group
// in the progress path is what ReportProgress reads as matches[1].
void AddAchievementRoutes(httplib::Server& server, Service& service) {
    server.Get("/v1/achievements", [&](const auto&, auto& response) { ListAchievements(service, response); });
    server.Post(R"(/v1/achievements/([^/]+)/progress)",
                [&](const auto& request, auto& response) { ReportProgress(service, request, response); });
    server.Get("/v1/players/me/achievements",
               [&](const auto& request, auto& response) { PlayerAchievements(service, request, response); });
}

}  // namespace velmora::server
