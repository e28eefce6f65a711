// A server started on a port something already listens on says so and
// ends, rather than sharing the port: the kernel would hand each new
// connection to one or the other, and half the players would reach a
// server of another folder, or a program that is not ours at all.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ServiceUnderTest.h"
#include "support/TempFolder.h"

namespace velmora::testing {
namespace {

// A listening socket on a free loopback port, open to sharing or not.
class Listener {
public:
    explicit Listener(bool shared) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        const int yes = 1;
        if (shared) ::setsockopt(fd, SOL_SOCKET, SO_REUSEPORT, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 4) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~Listener() { ::close(fd); }
    int port = 0;

private:
    int fd;
};

TEST(ListeningTest, APortSomethingListensOnIsRefusedNotShared) {
    struct Case {
        const char* holder;
        std::function<int()> hold;  // the port now held
    };
    std::unique_ptr<ServiceUnderTest> server;
    std::unique_ptr<Listener> listener;
    const Case cases[] = {
        {"another velmora-server",
         [&] {
             server = std::make_unique<ServiceUnderTest>(StoreKind::Sqlite);
             return server->Port();
         }},
        {"a program that lets others share its port",
         [&] {
             listener = std::make_unique<Listener>(true);
             return listener->port;
         }},
        {"a program that does not",
         [&] {
             listener = std::make_unique<Listener>(false);
             return listener->port;
         }},
    };
    for (const Case& c : cases) {
        const int port = c.hold();
        ASSERT_GT(port, 0) << c.holder;
        TempFolder folder;
        ChildProcess second({VELMORA_SERVER_BINARY, "--data-dir", folder.Path(), "--port", std::to_string(port),
                             "--catalogue", std::string(VELMORA_TEST_CATALOGUES) + "/full"},
                            folder.Path() + "/server.log");
        EXPECT_TRUE(WaitFor(10, [&] { return !second.Running(); })) << c.holder << ": the port was shared";
        EXPECT_NE(second.Log().find("cannot listen on 127.0.0.1:" + std::to_string(port)), std::string::npos)
            << c.holder << ": " << second.Log();
        server.reset();
        listener.reset();
    }
}

// A connection to the server's port on loopback, opened without waiting.
class Connection {
public:
    explicit Connection(int port) : fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Connection() { ::close(fd); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Established() const {
        tcp_info info{};
        socklen_t length = sizeof info;
        return ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && info.tcpi_state == TCP_ESTABLISHED;
    }
    bool Send(const std::string& text) const {
        return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
    }
    // What the server has sent so far; true once it has closed its side.
    bool Receive(std::string& into) const {
        char buffer[4096];
        while (true) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got > 0) into.append(buffer, static_cast<size_t>(got));
            else return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

private:
    int fd;
};

// Players connect together when a server comes back under them, or when
// many kept connections end at once. The kernel holds only as many
// handshakes as the server's queue of new connections admits and drops the
// rest, or resets them under a request already sent; a stopped server
// accepts none, so every connection made meanwhile waits in that queue.
TEST(ListeningTest, ConnectionsMadeTogetherAllWaitToBeAnswered) {
    constexpr int kConnections = 64;
    ServiceUnderTest server(StoreKind::Sqlite);
    ASSERT_EQ(::kill(server.Pid(), SIGSTOP), 0);
    // Woken before it is stopped, whichever way the test ends.
    const std::unique_ptr<void, std::function<void(void*)>> resume(&server, [&](void*) { ::kill(server.Pid(), SIGCONT); });
    std::vector<std::unique_ptr<Connection>> connections;
    for (int i = 0; i < kConnections; ++i) connections.push_back(std::make_unique<Connection>(server.Port()));
    int established = 0;
    WaitFor(5, [&] {
        established = 0;
        for (const auto& connection : connections) established += connection->Established() ? 1 : 0;
        return established == kConnections;
    });
    // The handshakes of those left out go on being dropped while it stays
    // stopped; the rest of the test would only wait for them.
    ASSERT_EQ(established, kConnections) << "connections the stopped server's queue held";
    for (const auto& connection : connections)
        EXPECT_TRUE(connection->Send("GET /healthz HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"));
    ASSERT_EQ(::kill(server.Pid(), SIGCONT), 0);
    std::vector<std::string> answers(connections.size());
    std::vector<bool> closed(connections.size(), false);
    WaitFor(30, [&] {
        bool all = true;
        for (size_t i = 0; i < connections.size(); ++i) {
            if (!closed[i]) closed[i] = connections[i]->Receive(answers[i]);
            all = all && closed[i];
        }
        return all;
    });
    int answered = 0;
    for (const std::string& answer : answers)
        if (answer.rfind("HTTP/1.1 200", 0) == 0) ++answered;
    EXPECT_EQ(answered, kConnections);
}

// A kept connection holds one of the server's threads between its
// requests. When every thread is held and another player's connection
// waits its turn, the busy ones are told to close after their next answer
// and come back behind it; otherwise a few busy players would keep the
// rest waiting until their connections reach the limit of requests one may
// carry, long past a player's timeout under load.
TEST(ListeningTest, AWaitingConnectionIsTakenBeforeTheKeptOnesRunOut) {
    constexpr int kKeptConnections = 2;  // one for each of the server's threads
    // No wait allowed, so that the kept ones are closed at their next answer.
    ServiceUnderTest server(StoreKind::Sqlite, {"--threads", std::to_string(kKeptConnections), "--queue-wait", "0",
                                                "--address-rate", "1000000"});
    std::atomic<bool> waiterAnswered{false};
    std::atomic<int> keptAnswers{0};
    std::vector<std::thread> busy;
    for (int i = 0; i < kKeptConnections; ++i)
        busy.emplace_back([&] {
            httplib::Client client = server.Client();
            client.set_keep_alive(true);
            for (int request = 0; request < 5000 && !waiterAnswered; ++request)
                if (client.Get("/healthz")) ++keptAnswers;
        });
    WaitFor(10, [&] { return keptAnswers >= 20; });
    httplib::Client waiter = server.Client();
    const httplib::Result answer = waiter.Get("/healthz");
    const int keptBefore = keptAnswers;
    waiterAnswered = true;
    for (std::thread& thread : busy) thread.join();
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    // A connection may carry a thousand requests; the waiter was let in long
    // before either kept one got there.
    EXPECT_LT(keptBefore, 500) << "answers on the kept connections while the other waited";
}

}  // namespace
}  // namespace velmora::testing
