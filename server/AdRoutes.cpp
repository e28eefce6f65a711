// Ads: the cross-promotion answer, the rewarded videos of the desktop ad
// network, and the pictures both point at.
#include <sodium.h>

#include "server/Service.h"

namespace velmora::server {

namespace {

using nlohmann::json;

// Accepts 1 to 64 letters, digits, dots, underscores and hyphens. The cast matters because isalnum
// is undefined for negative char values.
bool IsAppId(const std::string& id) {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

// The checks before stoi keep it from throwing: the text is not empty, has only digits and, with
// at most five of them, cannot exceed 99999. A value of 0 is refused.
bool IsPixelCount(const std::string& text) {
    return !text.empty() && text.size() <= 5 && text.find_first_not_of("0123456789") == std::string::npos &&
           std::stoi(text) > 0;
}

// The list must not be empty, since there would be no valid index; both callers check first. The
// result refers into the list, so the list has to outlive it.
template <typename T>
const T& PickOne(const std::vector<T>& items) {
    return items[randombytes_uniform(static_cast<uint32_t>(items.size()))];
}

std::string PictureUrl(Service& service, const httplib::Request& request, const std::string& picture) {
    return service.BaseUrl(request) + "/ads/pictures/" + picture;
}

void CrossPromotion(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::string app = request.get_param_value("id");
    if (!IsAppId(app) || !IsPixelCount(request.get_param_value("w")) || !IsPixelCount(request.get_param_value("h")))
        return Service::Fail(response, 400, "id, w and h are needed");
    const std::vector<const PromotedApp*> apps = service.GetCatalogue().AppsFor(app);
    // Having nothing to promote is not an error: the answer is a 200 with an empty body instead of
    // a JSON object.
    if (apps.empty()) {
        response.status = 200;
        response.set_content("", "application/json");
        return;
    }
    const PromotedApp* chosen = PickOne(apps);
    // A flat object of two strings, as the game's reader of flat JSON expects.
    Service::Reply(response, 200, {{"ad", PictureUrl(service, request, chosen->picture)}, {"url", chosen->id}});
}

// Unlike the cross-promotion answer, an empty list is reported in JSON, with available set to
// false. Otherwise one creative is picked at random and its picture names become full addresses.
void Rewarded(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::vector<RewardedCreative>& creatives = service.GetCatalogue().Creatives();
    if (creatives.empty()) return Service::Reply(response, 200, {{"available", false}});
    const RewardedCreative& creative = PickOne(creatives);
    json pictures = json::array();
    for (const std::string& picture : creative.pictures) pictures.push_back(PictureUrl(service, request, picture));
    Service::Reply(response, 200,
                   {{"available", true}, {"title", creative.title}, {"seconds", creative.seconds}, {"pictures", pictures}});
}

// Looks the name up in the catalogue and sends the bytes held there, with their stored content
// type.
void ServePicture(Service& service, const httplib::Request& request, httplib::Response& response) {
    const Picture* picture = service.GetCatalogue().FindPicture(request.matches[1]);
    if (!picture) return Service::Fail(response, 404, "no such picture");
    // Lets clients reuse a picture for 86400 seconds, one day, so a changed picture under the same
    // name can take that long to show.
    response.set_header("Cache-Control", "max-age=86400");
    response.set_content(picture->bytes, picture->contentType.c_str());
}

}  // namespace

void AddAdRoutes(httplib::Server& server, Service& service) {
    server.Get("/ads/", [&](const auto& request, auto& response) { CrossPromotion(service, request, response); });
    server.Get("/v1/rewarded", [&](const auto& request, auto& response) { Rewarded(service, request, response); });
    // The pattern admits no slash, so the captured name is a single path segment. PictureUrl
    // builds addresses for this route, and the two must change together.
    server.Get(R"(/ads/pictures/([A-Za-z0-9_.-]+))",
               [&](const auto& request, auto& response) { ServePicture(service, request, response); });
}

}  // namespace velmora::server
