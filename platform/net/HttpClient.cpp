#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/net/UrlPolicy.h"

namespace engine {

namespace {

bool answerByNextFrame = false;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpStatus StatusOf(CURLcode code, bool tooLarge) {
    switch (code) {
        case CURLE_OK: return HttpStatus::Ok;
        case CURLE_OPERATION_TIMEDOUT: return HttpStatus::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpStatus::ConnectFailed;
        case CURLE_FILESIZE_EXCEEDED: return HttpStatus::TooLarge;
        case CURLE_WRITE_ERROR: return tooLarge ? HttpStatus::TooLarge : HttpStatus::Failed;
        default: return HttpStatus::Failed;
    }
}

}  // namespace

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
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        if (transfer->body.size() + bytes > transfer->request.maxResponseBytes) {
            transfer->tooLarge = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        transfer->body.append(data, bytes);
        return bytes;
    }

    void Configure() {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);  // a redirect could leave https
        // A proxy from the environment would take plain http, token and all,
        // off this machine; "" turns the environment's proxy off.
        if (UrlPolicy::IsLoopbackUrl(request.url)) curl_easy_setopt(easy, CURLOPT_PROXY, "");
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeoutMs));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxResponseBytes));
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        if (!request.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, request.caFile.c_str());
        // Without this libcurl waits a second for "100 Continue" before a larger body.
        headers = curl_slist_append(headers, "Expect:");
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        if (request.method == "POST" || request.method == "PUT") {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            if (request.method == "PUT") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        }
    }
};

HttpClient::HttpClient(bool attachToEngine) {
    InitCurlOnce();
    multi = curl_multi_init();
    if (attachToEngine && Engine::Exists()) {
        Engine::Get().AddSystem(this);
        attached = true;
    }
}

HttpClient::~HttpClient() {
    if (attached && Engine::Exists()) Engine::Get().RemoveSystem(this);
    for (auto& [id, transfer] : running) curl_multi_remove_handle(multi, transfer->easy);
    running.clear();
    curl_multi_cleanup(multi);
}

HttpRequestId HttpClient::Send(HttpRequest request, HttpCallback callback) {
    if (request.method != "GET" && request.method != "POST" && request.method != "PUT")
        return FailSoon(HttpStatus::BadUrl, "unsupported method", std::move(callback));
    const HttpStatus allowed = UrlPolicy::Check(request.url);
    if (allowed != HttpStatus::Ok)
        return FailSoon(allowed, allowed == HttpStatus::Insecure ? "https is needed for this address" : "bad address",
                        std::move(callback));
    auto transfer = std::make_unique<Transfer>();
    transfer->id = nextId++;
    transfer->easy = curl_easy_init();
    transfer->request = std::move(request);
    transfer->callback = std::move(callback);
    if (!transfer->easy) return FailSoon(HttpStatus::Failed, "out of memory", std::move(transfer->callback));
    transfer->Configure();
    const HttpRequestId id = transfer->id;
    Start(std::move(transfer));
    return id;
}

void HttpClient::Start(std::unique_ptr<Transfer> transfer) {
    if (curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
        FailSoon(HttpStatus::Failed, "cannot start the transfer", std::move(transfer->callback));
        return;
    }
    running[transfer->id] = std::move(transfer);
}

void HttpClient::Cancel(HttpRequestId id) {
    const auto found = running.find(id);
    if (found == running.end()) return;
    curl_multi_remove_handle(multi, found->second->easy);
    HttpResponse response;
    response.status = HttpStatus::Cancelled;
    finished.push_back({id, std::move(found->second->callback), std::move(response)});
    running.erase(found);
}

void HttpClient::Complete(void* easy, int curlCode) {
    Transfer* transfer = nullptr;
    curl_easy_getinfo(static_cast<CURL*>(easy), CURLINFO_PRIVATE, &transfer);
    const auto found = running.find(transfer->id);
    if (found == running.end()) return;
    curl_multi_remove_handle(multi, transfer->easy);
    HttpResponse response;
    response.status = StatusOf(static_cast<CURLcode>(curlCode), transfer->tooLarge);
    if (response.status == HttpStatus::Ok) {
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.code);
        char* type = nullptr;
        if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            response.contentType = type;
        response.body = std::move(transfer->body);
    } else {
        response.error = transfer->error[0] ? transfer->error : curl_easy_strerror(static_cast<CURLcode>(curlCode));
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
    ready.swap(finished);
    for (Finished& item : ready)
        if (item.callback) item.callback(item.response);
    if (running.empty()) return;
    CollectDone();
}

void HttpClient::CollectDone() {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left))
        if (message->msg == CURLMSG_DONE) Complete(message->easy_handle, message->data.result);
}

void HttpClient::FinishRunning() {
    // Each transfer ends by its own timeouts, so this loop ends too.
    while (!running.empty()) {
        CollectDone();
        if (!running.empty()) curl_multi_poll(multi, nullptr, 0, 50, nullptr);
    }
}

}  // namespace engine
