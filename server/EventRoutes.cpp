// Analytics: batches of named events with string parameters.
#include "server/Service.h"

namespace velmora::server {

namespace {

using nlohmann::json;

// The error texts below spell these limits out as digits, so a changed limit needs its text
// changed too. Sizes count bytes, not characters: a value of 256 bytes holds only 128 two-byte
// UTF-8 characters.
constexpr size_t kMaxEventsPerBatch = 100;
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxParams = 16;
constexpr size_t kMaxValueBytes = 256;
constexpr size_t kMaxSessionBytes = 64;

// Also used for parameter keys, which so share the 64-byte limit. The cast matters because isalnum
// is undefined for negative char values.
bool IsEventName(const std::string& name) {
    if (name.empty() || name.size() > kMaxNameBytes) return false;
    for (const char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// One event of a batch; empty with a reason when it breaks a limit.
std::optional<AnalyticsEvent> ReadEvent(const json& item, std::string& reason) {
    AnalyticsEvent event;
    // The comma expression sets the reason first and then returns nullopt; the same form serves
    // each refusal below.
    if (!item.is_object()) return reason = "an event is an object", std::nullopt;
    const auto name = item.find("name");
    if (name == item.end() || !name->is_string() || !IsEventName(name->get<std::string>()))
        return reason = "an event's name is 1 to 64 letters, digits or _", std::nullopt;
    event.name = name->get<std::string>();
    const auto params = item.find("params");
    if (params != item.end()) {
        if (!params->is_object() || params->size() > kMaxParams)
            return reason = "params is an object of at most 16 strings", std::nullopt;
        for (const auto& [key, value] : params->items()) {
            // The type test must stay ahead of get_ref, which throws on a value that is not a
            // string.
            if (!IsEventName(key) || !value.is_string() || value.get_ref<const std::string&>().size() > kMaxValueBytes)
                return reason = "a parameter is a plain name with a string of at most 256 bytes", std::nullopt;
            event.params[key] = value.get<std::string>();
        }
    }
    const auto time = item.find("time");
    // Time and session are optional. When absent, the event keeps its default for the field; when
    // present with the wrong type, the event is refused.
    if (time != item.end()) {
        if (!time->is_number_integer()) return reason = "time is whole Unix seconds", std::nullopt;
        event.clientTime = time->get<int64_t>();
    }
    const auto session = item.find("session");
    if (session != item.end()) {
        if (!session->is_string() || session->get_ref<const std::string&>().size() > kMaxSessionBytes)
            return reason = "session is a string of at most 64 bytes", std::nullopt;
        event.session = session->get<std::string>();
    }
    return event;
}

// A batch is stored whole or not at all: events are collected first, and one bad event among 100
// answers 400 before StoreEvents is reached.
void StoreBatch(Service& service, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::string> player = service.OptionalSignIn(request, response);
    if (!player) return;
    const std::optional<json> body = Service::BodyObject(request, response);
    if (!body) return;
    const auto events = body->find("events");
    if (events == body->end() || !events->is_array() || events->empty() || events->size() > kMaxEventsPerBatch)
        return Service::Fail(response, 400, "events is a list of 1 to 100 events");
    std::vector<AnalyticsEvent> batch;
    // Read once, so all events of a batch carry the same receipt time.
    const int64_t now = service.Now();
    for (const json& item : *events) {
        std::string reason;
        std::optional<AnalyticsEvent> event = ReadEvent(item, reason);
        if (!event) return Service::Fail(response, 400, reason);
        // Player and receipt time are set by the server; ReadEvent takes neither from the item, so
        // a client cannot choose them.
        event->player = *player;
        event->receivedAt = now;
        batch.push_back(std::move(*event));
    }
    service.GetStore().StoreEvents(batch);
    Service::Reply(response, 200, {{"stored", batch.size()}});
}

}  // namespace

void AddEventRoutes(httplib::Server& server, Service& service) {
    server.Post("/v1/events", [&](const auto& request, auto& response) { StoreBatch(service, request, response); });
}

}  // namespace velmora::server
