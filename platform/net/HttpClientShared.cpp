// The parts of the HTTP client that are the same whichever transport
// carries the requests (libcurl on the desktop, the browser's fetch on
// the web): the requests refused before they go out, status names,
// failures answered in the next frame, and the questions a caller asks
// about its request.
#include <algorithm>

#include "platform/net/HttpClient.h"
#include "platform/net/UrlPolicy.h"

namespace engine {

const char* HttpStatusName(HttpStatus status) {
    switch (status) {
        case HttpStatus::Ok: return "ok";
        case HttpStatus::NoNetwork: return "no network";
        case HttpStatus::Insecure: return "insecure address";
        case HttpStatus::BadUrl: return "bad address";
        case HttpStatus::Timeout: return "timeout";
        case HttpStatus::ConnectFailed: return "cannot connect";
        case HttpStatus::TooLarge: return "answer too large";
        case HttpStatus::Failed: return "failed";
        case HttpStatus::Cancelled: return "cancelled";
    }
    return "failed";
}

HttpRequestId HttpClient::RefuseIfNotAllowed(const HttpRequest& request, HttpCallback& callback) {
    if (request.method != "GET" && request.method != "POST" && request.method != "PUT")
        return FailSoon(HttpStatus::BadUrl, "unsupported method", std::move(callback));
    const HttpStatus allowed = UrlPolicy::Check(request.url);
    if (allowed != HttpStatus::Ok)
        return FailSoon(allowed, allowed == HttpStatus::Insecure ? "https is needed for this address" : "bad address",
                        std::move(callback));
    return 0;
}

HttpRequestId HttpClient::FailSoon(HttpStatus status, const std::string& error, HttpCallback callback) {
    const HttpRequestId id = nextId++;
    HttpResponse response;
    response.status = status;
    response.error = error;
    finished.push_back({id, std::move(callback), std::move(response)});
    return id;
}

bool HttpClient::IsDone(HttpRequestId id) const {
    if (running.count(id)) return false;
    return std::none_of(finished.begin(), finished.end(), [&](const Finished& f) { return f.id == id; });
}

size_t HttpClient::InFlight() const { return running.size() + finished.size(); }

WaitAwaiter WaitForDownload(const HttpClient& client, HttpRequestId id) {
    return WaitUntil([&client, id] { return client.IsDone(id); });
}

}  // namespace engine
