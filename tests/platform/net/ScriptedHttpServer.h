#pragma once
// A misbehaving HTTP server on a free loopback port, for the client's
// tests: it answers, or never answers, or answers slowly, or hangs up in
// the middle of a body, or sends what is not HTTP, or sends too much.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace engine::testing {

enum class ServerBehaviour { Answer, Silent, Slow, CloseMidBody, Garbage, Oversize, OversizeChunked, AnswerWith };

class ScriptedHttpServer {
public:
    explicit ScriptedHttpServer(ServerBehaviour behaviour);
    // Answers every request with this status and JSON body.
    ScriptedHttpServer(int status, std::string body);
    ~ScriptedHttpServer();
    std::string Url(const std::string& path = "/") const;

private:
    ScriptedHttpServer(ServerBehaviour behaviour, int status, std::string body);
    void Serve();
    void Handle(int connection);

    ServerBehaviour behaviour;
    int status;
    std::string body;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::thread thread;
};

}  // namespace engine::testing
