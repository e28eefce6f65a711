#pragma once
// The game's HTTP client, on libcurl's multi interface. Nothing here blocks:
// Send only queues the request, and Poll, called once per frame by the
// engine's loop (the client is an EngineSystem), moves every transfer on as
// far as it can without waiting. A finished request's callback runs on the
// main thread in a later frame than the one that sent it, never inside Send
// and never on another thread, even when it failed at once (no service,
// an insecure address).
//
//   engine::HttpClient http;            // registers itself with the engine
//   auto id = http.Send({.url = "https://..."}, [](const HttpResponse& r) { ... });
//   co_await engine::WaitForDownload(http, id);   // in a routine
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpTypes.h"

namespace engine {

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = uint64_t;  // 0 is "none"

class HttpClient : public EngineSystem {
public:
    // attachToEngine: hook Poll into Engine::Get()'s frames when an engine
    // exists (tests without an engine call Poll themselves).
    explicit HttpClient(bool attachToEngine = true);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestId Send(HttpRequest request, HttpCallback callback);
    // Fails a request with a status of our own (NoNetwork): delivered like any answer.
    HttpRequestId FailSoon(HttpStatus status, const std::string& error, HttpCallback callback);
    // The callback runs with Cancelled in the next Poll; a finished one is left alone.
    void Cancel(HttpRequestId id);
    // True once the callback has run (or the id is unknown).
    bool IsDone(HttpRequestId id) const;
    size_t InFlight() const;

    // Delivers what finished before this frame, then moves transfers on.
    void Poll();

    // A simulated run (headless) waits in each Poll until every request in
    // flight has its answer (or its own timeout), so that an answer always
    // arrives in the frame after the one that asked, however fast the
    // network is, and a script's frames see the same answers every time.
    static void SetAnswerByNextFrame(bool wait);
    void BeginFrame() override { Poll(); }

private:
    struct Transfer;
    struct Finished {
        HttpRequestId id;
        HttpCallback callback;
        HttpResponse response;
    };
    // An unsupported method or an address the policy refuses fails soon
    // (the id of that failure, the callback taken); 0 lets the request go.
    HttpRequestId RefuseIfNotAllowed(const HttpRequest& request, HttpCallback& callback);
    void Complete(void* easy, int curlCode);
    void CollectDone();
    void FinishRunning();
    void Start(std::unique_ptr<Transfer> transfer);
    // The browser build's answers arrive in callbacks of the browser's.
    friend void FetchEnded(void* fetch, bool answered);

#ifndef __EMSCRIPTEN__
    void* multi = nullptr;
#endif
    bool attached = false;
    HttpRequestId nextId = 1;
    std::map<HttpRequestId, std::unique_ptr<Transfer>> running;
    std::vector<Finished> finished;  // delivered at the next Poll
};

// A routine's wait until a request's callback has run.
WaitAwaiter WaitForDownload(const HttpClient& client, HttpRequestId id);

}  // namespace engine
