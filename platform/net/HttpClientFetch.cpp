// The browser build's HttpClient: the same promises as the libcurl one (see
// HttpClient.h), on the browser's own requests through emscripten_fetch.
// The browser answers between frames; an answer waits in `finished` until
// the next Poll, so callbacks still run in a later frame than their Send.
#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/net/HttpClient.h"

namespace engine {

namespace {

// The fetches in flight, by the ticket each carries as its user data, and
// the clients they answer. A cancelled fetch, or one whose client has gone,
// leaves this table but keeps running: 3.1.6's emscripten_fetch_close frees
// the fetch without aborting its request, whose answer would then be
// written into freed memory. It is closed when it ends.
using Ticket = uintptr_t;
std::map<Ticket, HttpClient*>& Owners() {
    static std::map<Ticket, HttpClient*> owners;
    return owners;
}
Ticket nextTicket = 1;

Ticket TicketOf(emscripten_fetch_t* fetch) { return reinterpret_cast<Ticket>(fetch->userData); }

std::string ContentTypeOf(emscripten_fetch_t* fetch) {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return {};
    std::string headers(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, headers.data(), headers.size());
    headers.resize(length);
    std::string lower = headers;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("content-type:");
    if (at == std::string::npos) return {};
    size_t from = at + std::strlen("content-type:");
    while (from < headers.size() && headers[from] == ' ') ++from;
    const size_t end = headers.find_first_of("\r\n", from);
    return headers.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

}  // namespace

struct HttpClient::Transfer {
    HttpRequestId id = 0;
    Ticket ticket = 0;
    HttpRequest request;
    HttpCallback callback;
    double startMs = 0;
};

// Both ends of a fetch come here: the browser has answered (any HTTP status)
// or the request failed (status 0: no connection, refused by CORS, or out of
// time).
void FetchEnded(void* handle, bool answered) {
    auto* fetch = static_cast<emscripten_fetch_t*>(handle);
    const auto found = Owners().find(TicketOf(fetch));
    if (found != Owners().end()) {
        HttpClient* client = found->second;
        Owners().erase(found);
        client->Complete(fetch, answered ? 1 : 0);
    }
    // Closing a fetch the browser has not marked done (one that failed
    // inside emscripten_fetch) would call its error handler once more.
    fetch->__attributes.onerror = nullptr;
    emscripten_fetch_close(fetch);
}

namespace {

void Succeeded(emscripten_fetch_t* fetch) { FetchEnded(fetch, true); }
void FailedOrNot(emscripten_fetch_t* fetch) {
    // The browser calls an answer with a status of 300 or more an error too.
    FetchEnded(fetch, fetch->status != 0 && fetch->status != static_cast<unsigned short>(-1));
}

}  // namespace

HttpClient::HttpClient(bool attachToEngine) {
    if (attachToEngine && Engine::Exists()) {
        Engine::Get().AddSystem(this);
        attached = true;
    }
}

HttpClient::~HttpClient() {
    if (attached && Engine::Exists()) Engine::Get().RemoveSystem(this);
    for (auto& [id, transfer] : running) Owners().erase(transfer->ticket);
    running.clear();
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
    if (const HttpRequestId refused = RefuseIfNotAllowed(request, callback)) return refused;
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    const HttpRequestId id = transfer->id;
    Start(std::move(transfer));
    return id;
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    const HttpRequest& request = transfer->request;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, request.method.c_str(), sizeof(attr.requestMethod) - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // The browser has one timeout for the whole exchange.
    attr.timeoutMSecs = static_cast<unsigned long>(request.totalTimeoutMs);
    attr.onsuccess = Succeeded;
    attr.onerror = FailedOrNot;
    // The header list is read while the request starts, inside emscripten_fetch.
    std::vector<const char*> headers;
    for (const auto& [name, value] : request.headers) {
        headers.push_back(name.c_str());
        headers.push_back(value.c_str());
    }
    headers.push_back(nullptr);
    attr.requestHeaders = headers.data();
    if (request.method == "POST" || request.method == "PUT") {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    transfer->startMs = emscripten_get_now();
    // A request that fails at once (an address the browser refuses) ends
    // inside emscripten_fetch, so its owner is known before it starts.
    transfer->ticket = nextTicket++;
    attr.userData = reinterpret_cast<void*>(transfer->ticket);
    Owners()[transfer->ticket] = this;
    const HttpRequestId id = transfer->id;
    const std::string& url = transfer->request.url;
    running[id] = std::move(transfer);
    if (!emscripten_fetch(&attr, url.c_str()) && running.count(id)) {
        Owners().erase(running[id]->ticket);
        FailSoon(HttpStatus::Failed, "cannot start the transfer", std::move(running[id]->callback));
        running.erase(id);
    }
}

void HttpClient::Cancel(HttpRequestId id) {
    const auto found = running.find(id);
    if (found == running.end()) return;
    Owners().erase(found->second->ticket);
    HttpResponse response;
    response.status = HttpStatus::Cancelled;
    finished.push_back({id, std::move(found->second->callback), std::move(response)});
    running.erase(found);
}

void HttpClient::Complete(void* handle, int answered) {
    auto* fetch = static_cast<emscripten_fetch_t*>(handle);
    const auto found = std::find_if(running.begin(), running.end(),
                                    [&](const auto& entry) { return entry.second->ticket == TicketOf(fetch); });
    if (found == running.end()) return;
    Transfer& transfer = *found->second;
    HttpResponse response;
    if (answered) {
        if (fetch->numBytes > transfer.request.maxResponseBytes) {
            response.status = HttpStatus::TooLarge;
            response.error = "the answer passed " + std::to_string(transfer.request.maxResponseBytes) + " bytes";
        } else {
            response.status = HttpStatus::Ok;
            response.code = fetch->status;
            response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
            response.contentType = ContentTypeOf(fetch);
        }
    } else if (emscripten_get_now() - transfer.startMs >= transfer.request.totalTimeoutMs) {
        response.status = HttpStatus::Timeout;
        response.error = "no answer in " + std::to_string(transfer.request.totalTimeoutMs) + " ms";
    } else {
        // The browser tells no more: no connection, or an answer its CORS
        // rules keep from the page.
        response.status = HttpStatus::ConnectFailed;
        response.error = "the browser could not reach the address";
    }
    finished.push_back({transfer.id, std::move(transfer.callback), std::move(response)});
    running.erase(found);
}

// A page cannot wait inside a frame for an answer: the browser delivers
// answers only between frames. Only a headless run asks for this, and
// there is none in a browser.
void HttpClient::SetAnswerByNextFrame(bool) {}

void HttpClient::Poll() {
    // What finished before this frame is delivered first; a callback that
    // sends again starts a request that will answer in a later frame.
    std::vector<Finished> ready;
    ready.swap(finished);
    for (Finished& item : ready)
        if (item.callback) item.callback(item.response);
}

}  // namespace engine
