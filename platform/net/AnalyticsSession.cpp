#include "platform/net/AnalyticsSession.h"

#include <algorithm>
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/save/AtomicFile.h"

namespace engine {

namespace {

using json = nlohmann::json;

constexpr size_t kSessionIdLength = 32;
constexpr size_t kMaxSessionBytes = 64;

std::string NewSessionId() {
    std::random_device random;
    static const char* kHex = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < kSessionIdLength; ++i) id += kHex[random() % 16];
    return id;
}

// Names as the service takes them: 1 to 64 letters, digits or underscores.
bool IsPlainName(const std::string& name) {
    if (name.empty() || name.size() > AnalyticsSession::kMaxNameBytes) return false;
    return std::all_of(name.begin(), name.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

// Cut to at most max bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// The parameters the service will take: plain names, the first 16, values cut.
std::vector<std::pair<std::string, std::string>> Sendable(const AnalyticsSession::Params& params) {
    std::vector<std::pair<std::string, std::string>> kept;
    for (const auto& [key, value] : params) {
        if (kept.size() == AnalyticsSession::kMaxParams) break;
        if (IsPlainName(key)) kept.emplace_back(key, CutUtf8(value, AnalyticsSession::kMaxValueBytes));
    }
    return kept;
}

// A value that is not valid UTF-8 (a name cut inside a letter, a stray byte)
// goes out and into the file with U+FFFD in place of its bad bytes, as the
// service client writes its bodies; the strict writer would throw out of the frame.
std::string Text(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

json ToJson(const ServiceEvent& event) {
    json params = json::object();
    for (const auto& [key, value] : event.params) params[key] = value;
    return {{"name", event.name}, {"params", params}, {"time", event.time}, {"session", event.session}};
}

// One event of the queue file; empty when it is not one the service would take.
std::optional<ServiceEvent> FromJson(const json& item) {
    if (!item.is_object()) return std::nullopt;
    const auto name = item.find("name");
    const auto time = item.find("time");
    const auto session = item.find("session");
    const auto params = item.find("params");
    if (name == item.end() || !name->is_string() || !IsPlainName(name->get<std::string>())) return std::nullopt;
    if (time == item.end() || !time->is_number_integer()) return std::nullopt;
    if (session == item.end() || !session->is_string() || session->get_ref<const std::string&>().size() > kMaxSessionBytes)
        return std::nullopt;
    if (params == item.end() || !params->is_object()) return std::nullopt;
    AnalyticsSession::Params read;
    for (const auto& [key, value] : params->items()) {
        if (!value.is_string()) return std::nullopt;
        read[key] = value.get<std::string>();
    }
    return ServiceEvent{name->get<std::string>(), Sendable(read), time->get<int64_t>(), session->get<std::string>()};
}

// Answers that a later try cannot change: the batch is dropped rather than
// holding every later event behind it. A refused sign-in (the batch goes
// again without it), a timeout and "too many requests" may pass later.
bool Refused(const HttpResponse& response) {
    const long code = response.code;
    return response.status == HttpStatus::Ok && code >= 400 && code < 500 && code != 401 && code != 408 &&
           code != 429;
}

}  // namespace

AnalyticsSession::AnalyticsSession(ServiceClient& service, std::string queueFile, size_t maxQueuedEvents)
    : service(service),
      queueFile(std::move(queueFile)),
      maxQueued(std::max<size_t>(1, maxQueuedEvents)),
      alive(std::make_shared<AnalyticsSession*>(this)) {}

AnalyticsSession::~AnalyticsSession() = default;

void AnalyticsSession::StartSession(const std::string& key, bool loggingEnabled) {
    if (started) return;
    logging = loggingEnabled;
    applicationKey = key;
    session = NewSessionId();
    Load();
    started = true;
    Log("session " + session + " of " + applicationKey + ", " + std::to_string(queue.size()) + " events waiting");
}

void AnalyticsSession::LogEvent(const std::string& name, const Params& params, int64_t unixNow) {
    if (!started) return;
    if (!IsPlainName(name)) return Log("an event named \"" + CutUtf8(name, kMaxNameBytes) + "\" is not sent");
    queue.push_back(ServiceEvent{name, Sendable(params), unixNow, session});
    DropOldest();
    dirty = true;
    // The first of a burst waits a moment for the others.
    if (nextSendAt <= now) nextSendAt = now + kBatchGatherSeconds;
    Log(name);
}

void AnalyticsSession::LogTimedEvent(const std::string& name, int64_t unixNow) {
    if (!started) return;
    timedStarts[name] = unixNow;
    LogEvent(name, {}, unixNow);
}

void AnalyticsSession::EndTimedEvent(const std::string& name, int64_t unixNow) {
    const auto start = timedStarts.find(name);
    if (!started || start == timedStarts.end()) return;
    const int64_t seconds = unixNow - start->second;
    timedStarts.erase(start);
    LogEvent(name, {{"seconds", std::to_string(seconds)}}, unixNow);
}

void AnalyticsSession::DropOldest() {
    while (queue.size() > maxQueued) {
        queue.pop_front();
        if (sendingCount > 0) --sendingCount;  // it was on its way; its answer no longer counts it
    }
}

void AnalyticsSession::Update(double nowSeconds) {
    now = nowSeconds;
    if (!started) return;
    if (dirty && now >= nextStoreAt) Store();
    if (sendingCount == 0 && !queue.empty() && now >= nextSendAt) Send();
}

void AnalyticsSession::RetrySoon() {
    nextSendAt = std::min(nextSendAt, now);
    retrySeconds = kFirstRetrySeconds;
}

void AnalyticsSession::Send() {
    if (!service.Configured()) return;  // offline: the file keeps them
    std::vector<ServiceEvent> batch;
    size_t bytes = 0;
    for (const ServiceEvent& event : queue) {
        const size_t size = Text(ToJson(event)).size() + 1;
        if (batch.size() == kMaxEventsPerBatch || (!batch.empty() && bytes + size > kMaxBatchBytes)) break;
        batch.push_back(event);
        bytes += size;
    }
    sendingCount = batch.size();
    std::weak_ptr<AnalyticsSession*> self = alive;
    service.SendEvents(
        batch,
        [self](const ServiceResult<Nothing>& result) {
            if (const std::shared_ptr<AnalyticsSession*> session = self.lock()) (*session)->Sent(result);
        },
        !anonymous);
}

void AnalyticsSession::Sent(const ServiceResult<Nothing>& result) {
    const size_t count = std::min(sendingCount, queue.size());
    sendingCount = 0;
    if (!result.Ok() && result.response.status == HttpStatus::Ok && result.response.code == 401 && !anonymous) {
        // The player's token is no longer taken: the events go without it
        // rather than wait for a sign-in that may never be mended.
        anonymous = true;
        nextSendAt = now;
        Log("the service refused the player's token; sending without it");
        return;
    }
    if (!result.Ok() && !Refused(result.response)) {
        // Unreachable or busy: try again later, less often the longer it lasts.
        nextSendAt = now + retrySeconds;
        retrySeconds = std::min(retrySeconds * 2.0, kLastRetrySeconds);
        Log(std::string("not sent (") + HttpStatusName(result.response.status) + " " +
            std::to_string(result.response.code) + "), next try in " + std::to_string(nextSendAt - now) + " s");
        return;
    }
    if (!result.Ok())
        std::cerr << "velmora: the analytics service refused " << count << " events (HTTP " << result.response.code
                  << "); they are dropped\n";
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    retrySeconds = kFirstRetrySeconds;
    nextSendAt = now;  // the rest of a long queue goes on at once
    dirty = true;
    Log("sent " + std::to_string(count) + ", " + std::to_string(queue.size()) + " waiting");
}

void AnalyticsSession::Load() {
    const AtomicFile::ReadResult file = AtomicFile::Read(queueFile);
    if (file.status == AtomicFile::ReadStatus::Missing) return;
    if (file.status == AtomicFile::ReadStatus::Failed) return SetAside(file.error);
    if (file.bytes.size() > kMaxQueueFileBytes)
        return SetAside("larger than " + std::to_string(kMaxQueueFileBytes) + " bytes");
    const json root = json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    const auto events = root.is_object() ? root.find("events") : root.end();
    if (!root.is_object() || events == root.end() || !events->is_array()) return SetAside("not a list of events");
    size_t skipped = 0;
    for (const json& item : *events) {
        if (std::optional<ServiceEvent> event = FromJson(item))
            queue.push_back(std::move(*event));
        else
            ++skipped;
    }
    if (skipped > 0) std::cerr << "velmora: " << skipped << " unreadable events in " << queueFile << " are dropped\n";
    DropOldest();
    dirty = skipped > 0;
}

void AnalyticsSession::SetAside(const std::string& reason) {
    const std::string aside = queueFile + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string error;
    if (AtomicFile::Move(queueFile, aside, error))
        std::cerr << "velmora: the analytics queue " << queueFile << " is unreadable (" << reason << "); set aside as "
                  << aside << "\n";
    else
        std::cerr << "velmora: the analytics queue " << queueFile << " is unreadable (" << reason
                  << ") and could not be set aside (" << error << ")\n";
}

void AnalyticsSession::Store() {
    if (!started) return;
    dirty = false;
    nextStoreAt = now + kStoreIntervalSeconds;
    json list = json::array();
    for (const ServiceEvent& event : queue) list.push_back(ToJson(event));
    const std::string text = Text(json{{"events", list}});
    std::string error;
    // Kept for the next launch, not through a power cut: waiting for a busy
    // disk here would hold up the frame (a run's end logs its events), and
    // a queue lost or damaged that way costs a few events at most.
    const bool stored = AtomicFile::Replace(queueFile, {reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                                            "", error, AtomicFile::Durability::ProcessCrash);
    // Said once: a full disk would otherwise fill the log every few seconds.
    if (!stored && !storeFailureReported)
        std::cerr << "velmora: the unsent analytics events could not be kept in " << queueFile << ": " << error << "\n";
    storeFailureReported = !stored;
}

void AnalyticsSession::Log(const std::string& line) const {
    if (logging) std::cerr << "analytics: " << line << "\n";
}

}  // namespace engine
