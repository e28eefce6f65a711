// Players: creating one (the token is shown once), the signed-in player,
// renaming, and profiles by id.
#include "platform/net/DisplayName.h"
#include "server/Service.h"
#include "server/Tokens.h"

namespace velmora::server {

namespace {

using nlohmann::json;

// The name member of a body, or none after answering 400.
std::optional<std::string> NameOf(const json& body, httplib::Response& response) {
    const auto name = body.find("name");
    // The type is checked before get_ref, which throws when the value is not a string.
    if (name == body.end() || !name->is_string() || !engine::IsValidDisplayName(name->get_ref<const std::string&>())) {
        Service::Fail(response, 400, "a name is 1 to 24 characters of UTF-8 without control characters");
        return std::nullopt;
    }
    return name->get<std::string>();
}

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty id, so
// the result always has an element. With "a,b" the second search finds no comma, min turns that
// into the size 3, and start becomes 4, which ends the loop.
std::vector<std::string> SplitIds(const std::string& text) {
    std::vector<std::string> ids;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t comma = std::min(text.find(',', start), text.size());
        ids.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return ids;
}

// Asks for no sign-in, since this is where a player gets the token to sign in with.
void CreatePlayer(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<json> body = Service::BodyObject(request, response);
    if (!body) return;
    const std::optional<std::string> name = NameOf(*body, response);
    if (!name) return;
    // The secret is made once and kept across the attempts; only the player id is drawn again. The
    // store receives its hash, so the token in the 201 answer is the one place this handler gives
    // the secret out.
    const std::string secret = Tokens::NewSecret();
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::string player = Tokens::NewPlayerId();
        // A false result is taken to mean that the id is in use, and the loop tries another, four
        // in all before answering 503.
        if (service.GetStore().CreatePlayer(player, Tokens::Hash(secret), *name, service.Now())) {
            Service::Reply(response, 201, {{"player", player}, {"token", Tokens::Join(player, secret)}, {"name", *name}});
            return;
        }
    }
    Service::Fail(response, 503, "no free player id");
}

// The player to rename comes from the sign-in and not from the path or the body, so a request can
// change only its own player's name.
void Rename(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    const std::optional<json> body = Service::BodyObject(request, response);
    if (!body) return;
    const std::optional<std::string> name = NameOf(*body, response);
    if (!name) return;
    service.GetStore().Rename(*player, *name);
    Service::Reply(response, 200, {{"player", *player}, {"name", *name}});
}

// A player without a stored name still gets 200, with an empty name.
void Me(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> player = service.SignedIn(request, response);
    if (!player) return;
    Service::Reply(response, 200, {{"player", *player}, {"name", service.GetStore().Name(*player).value_or("")}});
}

void Profiles(Service& service, const httplib::Request& request, httplib::Response& response) {
    // Signing in is only a condition here: the ids asked for need not include the player's own.
    if (!service.SignedIn(request, response)) return;
    const std::vector<std::string> ids = SplitIds(request.get_param_value("ids"));
    // Counted after the split, so repeated and empty ids count towards the limit too.
    if (ids.size() > kMaxIdsPerRequest) return Service::Fail(response, 400, "at most 100 ids");
    // The ids are all checked before the store is asked, so one malformed id refuses the whole
    // request and no partial list is sent.
    for (const std::string& id : ids)
        if (!Tokens::IsPlayerId(id)) return Service::Fail(response, 400, "not a player id: " + id.substr(0, 32));
    json profiles = json::array();
    for (const Profile& profile : service.GetStore().Profiles(ids))
        profiles.push_back({{"player", profile.player}, {"name", profile.name}});
    Service::Reply(response, 200, {{"profiles", profiles}});
}

}  // namespace

// The server may run these handlers on several threads at once. They keep no state of their own
// between requests, so what they share is the Service, held by reference, which must outlive the
// routes.
void AddPlayerRoutes(httplib::Server& server, Service& service) {
    server.Post("/v1/players", [&](const auto& request, auto& response) { CreatePlayer(service, request, response); });
    server.Get("/v1/players/me", [&](const auto& request, auto& response) { Me(service, request, response); });
    server.Put("/v1/players/me/name", [&](const auto& request, auto& response) { Rename(service, request, response); });
    server.Get("/v1/profiles", [&](const auto& request, auto& response) { Profiles(service, request, response); });
}

}  // namespace velmora::server
