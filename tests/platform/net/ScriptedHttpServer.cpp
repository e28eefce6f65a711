#include "ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace engine::testing {

namespace {

void SendAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

// Reads until the end of the request's headers (the tests send no bodies
// worth reading) or until the peer goes.
void ReadRequest(int fd) {
    std::string seen;
    char buffer[4096];
    while (seen.find("\r\n\r\n") == std::string::npos) {
        pollfd wait{fd, POLLIN, 0};
        if (::poll(&wait, 1, 2000) <= 0) return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        seen.append(buffer, static_cast<size_t>(n));
    }
}

}  // namespace

ScriptedHttpServer::ScriptedHttpServer(ServerBehaviour behaviour) : ScriptedHttpServer(behaviour, 200, {}) {}

ScriptedHttpServer::ScriptedHttpServer(int status, std::string body)
    : ScriptedHttpServer(ServerBehaviour::AnswerWith, status, std::move(body)) {}

ScriptedHttpServer::ScriptedHttpServer(ServerBehaviour behaviour, int status, std::string body)
    : behaviour(behaviour), status(status), body(std::move(body)) {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("cannot listen on loopback");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Serve(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    stopping = true;
    thread.join();
    ::close(listener);
}

std::string ScriptedHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

void ScriptedHttpServer::Serve() {
    while (!stopping) {
        pollfd wait{listener, POLLIN, 0};
        if (::poll(&wait, 1, 20) <= 0) continue;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        Handle(connection);
        ::close(connection);
    }
}

void ScriptedHttpServer::Handle(int connection) {
    ReadRequest(connection);
    const auto pause = [&](int ms) {
        for (int i = 0; i < ms / 10 && !stopping; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    };
    switch (behaviour) {
        case ServerBehaviour::Answer:
            SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello");
            break;
        case ServerBehaviour::AnswerWith:
            SendAll(connection, "HTTP/1.1 " + std::to_string(status) + " Answer\r\nContent-Type: application/json\r\n" +
                                    "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
            break;
        case ServerBehaviour::Silent:
            while (!stopping) pause(50);
            break;
        case ServerBehaviour::Slow:
            SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
            for (int i = 0; i < 1000 && !stopping; ++i) {
                SendAll(connection, "x");
                pause(100);
            }
            break;
        case ServerBehaviour::CloseMidBody:
            SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
            break;
        case ServerBehaviour::Garbage:
            SendAll(connection, std::string("SSH-2.0-Nonsense\r\n\0\xff\xfe garbage", 30));
            break;
        case ServerBehaviour::Oversize:
            SendAll(connection, "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n" + std::string(2000000, 'a'));
            break;
        case ServerBehaviour::OversizeChunked: {
            SendAll(connection, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
            const std::string chunk = "4000\r\n" + std::string(0x4000, 'b') + "\r\n";
            for (int i = 0; i < 128 && !stopping; ++i) SendAll(connection, chunk);
            SendAll(connection, "0\r\n\r\n");
            break;
        }
    }
}

}  // namespace engine::testing
