/*
 * Runs HTTP requests as libcurl transfers and hands their results over in a later Poll. Send
 * checks a request, configures a transfer and puts it in the running map; Complete and Cancel take
 * it out and queue its callback and response in the finished list. Poll empties that list first
 * and then drives libcurl, and this order keeps an answer out of the frame that produced it.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlLibrary.h"

#include <algorithm>

#include "platform/net/UrlPolicy.h"

namespace engine {

namespace {

// One setting for all clients of the process.
bool answerByNextFrame = false;

HttpStatus StatusOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpStatus::Ok;
        case CURLE_OPERATION_TIMEDOUT: return HttpStatus::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpStatus::ConnectFailed;
        case CURLE_FILESIZE_EXCEEDED: return HttpStatus::TooLarge;
        // A write error also follows from Write refusing data, so the flag tells an oversized body
        // from other failures.
        case CURLE_WRITE_ERROR: return tooLarge ? HttpStatus::TooLarge : HttpStatus::Failed;
        default: return HttpStatus::Failed;
    }
}

}  // namespace

// One request with what libcurl needs while it runs. libcurl keeps raw pointers to this object,
// its error buffer and the request body, so it must stay at one address until the easy handle is
// cleaned up; the map therefore holds it by unique_ptr.
struct HttpClient::Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request;
    HttpCallback callback;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first, because it still refers to the header list.
        if (easy) Curl().easy_cleanup(easy);
        if (headers) Curl().slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // With a limit of 1000 and 900 bytes held, a piece of 100 is taken and one of 101 ends the
        // transfer.
        if (transfer->body.size() + bytes > transfer->request.maxResponseBytes) {
            transfer->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void Configure() {
        Curl().easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Complete gets the transfer back from the easy handle through this pointer.
        Curl().easy_setopt(easy, CURLOPT_PRIVATE, this);
        Curl().easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        Curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave https
        // A proxy from the environment would take plain http, token and all,
        // off this machine; "" turns the environment's proxy off.
        if (UrlPolicy::IsLoopbackUrl(request.url)) Curl().easy_setopt(easy, CURLOPT_PROXY, "");
        // The option's value is a variadic argument, which is not converted to the type libcurl
        // reads, hence the exact casts here and below.
        Curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
        Curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
        Curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
        // An empty string offers every encoding this libcurl can decode. Write then sees decoded
        // bytes, so its limit also holds for a small compressed answer that unpacks to a large
        // one.
        Curl().easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        Curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        Curl().easy_setopt(easy, CURLOPT_WRITEDATA, this);
        Curl().easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        if (!request.caFile.empty()) Curl().easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
        // Without this libcurl waits a second for "100 Continue" before a larger body.
        headers = Curl().slist_append(headers, "Expect:");
        for (const auto& [name, value] : request.headers)
            headers = Curl().slist_append(headers, (name + ": " + value).c_str());
        Curl().easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.method == "POST" || request.method == "PUT") {
            // libcurl does not copy this body. The size is given separately so that a body with
            // zero bytes in it is sent whole.
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            Curl().easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            // PUT goes out like a POST with only the verb replaced.
            if (request.method == "PUT") Curl().easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
    }
};

// libcurl is first needed by the first request, not by the client.
HttpClient::HttpClient(bool attachToEngine) {
    if (attachToEngine && Engine::Exists()) {
        Engine::Get().AddSystem(this);
        attached = true;
    }
}

HttpClient::~HttpClient() {
    if (attached && Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (!multi) return;
    // Transfers leave the multi handle before it is cleaned up. Their callbacks are dropped
    // without being called.
    for (auto& [id, transfer] : running) Curl().multi_remove_handle(multi, transfer->easy);
    running.clear();
    Curl().multi_cleanup(multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
    if (const HttpRequestId refused = RefuseIfNotAllowed(request, callback)) return refused;
    if (!multi && Curl().loaded) multi = Curl().multi_init();
    if (!multi) return FailSoon(HttpStatus::Failed, "no libcurl", std::move(callback));
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->easy = Curl().easy_init();
    // The request must be in its final place before Configure, which gives libcurl pointers into
    // it.
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    if (!transfer->easy) return FailSoon(HttpStatus::Failed, "out of memory", std::move(transfer->callback));
    transfer->Configure();
    const HttpRequestId id = transfer->id;
    Start(std::move(transfer));
    return id;
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    if (Curl().multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        FailSoon(HttpStatus::Failed, "cannot start the transfer", std::move(transfer->callback));
        return;
    }
    running[transfer->id] = std::move(transfer);
}

void HttpClient::Cancel(HttpRequestId id) {
    const auto found = running.find(id);
    if (found == running.end()) return;
    Curl().multi_remove_handle(multi, found->second->easy);
    HttpResponse response;
    response.status = HttpStatus::Cancelled;
    // The callback is queued and not called here, so cancelling from inside another callback does
    // not nest them.
    finished.push_back({id, std::move(found->second->callback), std::move(response)});
    running.erase(found);
}

void HttpClient::Complete(void* easy, int curlCode) {
    Transfer* transfer = nullptr;
    Curl().easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, &transfer);
    const auto found = running.find(transfer->id);
    if (found == running.end()) return;
    Curl().multi_remove_handle(multi, transfer->easy);
    HttpResponse response;
    response.status = StatusOf(static_cast<CURLcode>(curlCode), transfer->tooLarge);
    // Ok means that an HTTP answer arrived, whatever its code: a 404 comes this way too, with its
    // code and body.
    if (response.status == HttpStatus::Ok) {
        Curl().easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.code);
        char* type = nullptr;
        // The type string belongs to the easy handle, so it is read before the erase below
        // destroys that handle.
        if (Curl().easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            response.contentType = type;
        response.body = std::move(transfer->body);
    } else {
        // libcurl may leave the buffer empty; the general text for the code then stands in.
        response.error = transfer->error[0] ? transfer->error : Curl().easy_strerror(static_cast<CURLcode>(curlCode));
    }
    finished.push_back({transfer->id, std::move(transfer->callback), std::move(response)});
    running.erase(found);
}

void HttpClient::SetAnswerByNextFrame(bool wait) { answerByNextFrame = wait; }

void HttpClient::Poll() {
    if (answerByNextFrame) FinishRunning();
    // What finished before this frame is delivered first; a callback that
    // sends again starts a request that will answer in a later frame.
    std::vector<Finished> ready;
    // Swapping first lets a callback call Send or Cancel, which may add to the finished list,
    // without disturbing the loop below.
    ready.swap(finished);
    for (Finished& item : ready)
        if (item.callback) item.callback(item.response);
    // This also keeps a null multi handle from libcurl, since nothing can be running before one
    // exists.
    if (running.empty()) return;
    CollectDone();
}

void HttpClient::CollectDone() {
    int stillRunning = 0;
    Curl().multi_perform(multi, &stillRunning);
    int left = 0;
    // Removing a handle invalidates its message, so Complete is given the handle and result by
    // value and the message is not touched afterwards.
    while (CURLMsg* message = Curl().multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
}

void HttpClient::FinishRunning() {
    // Each transfer ends by its own timeouts, so this loop ends too.
    while (!running.empty()) {
        CollectDone();
        // Sleeps until a socket is active or 50 ms have passed, so the wait does not spin.
        if (!running.empty()) Curl().multi_poll(multi, nullptr, 0, 50, nullptr);
    }
}

}  // namespace engine
