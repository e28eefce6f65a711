// A server started on a port something already listens on says so and
// ends, rather than sharing the port: the kernel would hand each new
// connection to one or the other, and half the players would reach a
// server of another folder, or a program that is not ours at all.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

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

}  // namespace
}  // namespace velmora::testing
