// The local service scripts/run starts for the game: the game ties the
// player's account to the service's address, so each launch must find the
// service where the last one did, or every launch signs the player up
// afresh. When that port is taken the service still starts, elsewhere.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace velmora::testing {
namespace {

// Starts the service as scripts/run does (with the tests' catalogue: the
// sanitizer build renders no pictures), then stops it; its address, or
// empty when it did not start.
std::string Launch(const std::string& dataHome) {
    const std::string script = std::string("cd '") + VELMORA_SOURCE_DIR +
                               "' && source scripts/service-common.sh && velmora_start_service --catalogue '" +
                               VELMORA_TEST_CATALOGUES + "/full' >/dev/null && "
                               "echo \"$VELMORA_SERVICE_URL\"; velmora_stop_service";
    int exitCode = 0;
    std::string out = RunToEnd({"/usr/bin/env", "XDG_DATA_HOME=" + dataHome, std::string("VELMORA_SERVER_BINARY=") +
                                VELMORA_SERVER_BINARY, "bash", "-c", script}, exitCode);
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out.rfind("http://", 0) == 0 ? out : std::string();
}

// Holds a loopback port with a listening socket of another program.
class TakenPort {
public:
    explicit TakenPort(int port) : fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        // The service that just stopped leaves the port in TIME_WAIT.
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(port));
        taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(fd, 4) == 0;
    }
    ~TakenPort() { ::close(fd); }
    bool taken = false;

private:
    int fd;
};

int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

TEST(LocalServiceScriptTest, EachLaunchFindsTheServiceWhereTheLastOneDidWhileThatPortIsFree) {
    struct Step {
        const char* what;
        bool lastPortTaken;
        bool sameAddressAsBefore;
    };
    const Step steps[] = {
        {"the first launch", false, false},
        {"the next launch", false, true},
        {"a launch with the last port taken by another program", true, false},
        {"the launch after that", false, true},
    };
    TempFolder dataHome;
    std::string before;
    for (const Step& step : steps) {
        std::unique_ptr<TakenPort> taken;
        if (step.lastPortTaken) {
            taken = std::make_unique<TakenPort>(PortOf(before));
            ASSERT_TRUE(taken->taken) << step.what;
        }
        const std::string address = Launch(dataHome.Path());
        ASSERT_FALSE(address.empty()) << step.what << ": the service did not start";
        if (step.sameAddressAsBefore) {
            EXPECT_EQ(address, before) << step.what;
        } else if (!before.empty()) {
            EXPECT_NE(address, before) << step.what;
        }
        before = address;
    }
}

}  // namespace
}  // namespace velmora::testing
