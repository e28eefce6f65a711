// One log line per request, whatever its path holds: the path arrives
// decoded, so a line break, a NUL, a space or a terminal's escape in it
// would forge a second line, cut the line short, shift its fields or
// colour the operator's terminal. Such bytes are written as %XX, and a long
// path is cut.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "ApiFixture.h"

namespace velmora::testing {
namespace {

// Sends the request line as it is, without a client's own encoding.
void SendRaw(int port, const std::string& target) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    ASSERT_EQ(::write(fd, request.data(), request.size()), static_cast<ssize_t>(request.size()));
    char buffer[4096];
    while (::read(fd, buffer, sizeof buffer) > 0) {
    }
    ::close(fd);
}

std::vector<std::string> RequestLines(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("velmora-server:", 0) != 0) lines.push_back(line);
    return lines;
}

using RequestLogTest = ApiTest;

TEST_P(RequestLogTest, EachRequestIsOneLineWithItsPathEscapedAndCut) {
    struct Case {
        const char* what;
        std::string target;  // as sent, percent-encoded
        std::string logged;  // the path as the line shows it
    };
    const Case cases[] = {
        {"a plain path", "/healthz", " GET /healthz 200 "},
        {"a line break forging a line", "/x%0A2027-01-01T00:00:00Z%20203.0.113.9%20POST%20/v1/players%20201",
         " GET /x%0A2027-01-01T00:00:00Z%20203.0.113.9%20POST%20/v1/players%20201 404 "},
        {"a terminal's escape", "/a%1B%5B31mred", " GET /a%1B[31mred 404 "},
        {"a NUL", "/nul%00tail", " GET /nul%00tail 404 "},
        {"a carriage return", "/cr%0Dx", " GET /cr%0Dx 404 "},
        {"a percent sign", "/pct%2541", " GET /pct%2541 404 "},
        {"letters past ASCII", "/caf%C3%A9", " GET /caf%C3%A9 404 "},
        {"a long path", "/" + std::string(3000, 'l'), " GET /" + std::string(199, 'l') + "... 404 "},
    };
    for (const Case& c : cases) {
        const size_t before = RequestLines(service->Log()).size();
        SendRaw(service->Port(), c.target);
        ASSERT_TRUE(WaitFor(5, [&] { return RequestLines(service->Log()).size() > before; })) << c.what;
        const std::vector<std::string> lines = RequestLines(service->Log());
        EXPECT_EQ(lines.size(), before + 1) << c.what << ": one line per request\n" << service->Log();
        EXPECT_NE(lines.back().find(c.logged), std::string::npos) << c.what << ": " << lines.back();
        EXPECT_TRUE(std::all_of(lines.back().begin(), lines.back().end(),
                                [](char ch) { return ch >= 0x20 && ch < 0x7f; }))
            << c.what << ": " << lines.back();
    }
}

}  // namespace

VELMORA_ON_BOTH_STORES(RequestLogTest);

}  // namespace velmora::testing
