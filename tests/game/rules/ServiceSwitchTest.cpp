// --service: the online service's address, https or loopback only.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

// Builds an argv with a program name in front, as main would receive it. The arguments are taken
// by value because argv needs writable characters that stay alive until Parse returns.
std::optional<CommandLine> ParseArgs(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("velmora")};
    for (std::string& arg : args) argv.push_back(arg.data());
    return CommandLine::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ServiceSwitchTest, TheServiceAddressIsHttpsOrThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://play.example.com", true},     {"http://127.0.0.1:8787", true},
        {"http://localhost:8787/", true},       {"http://play.example.com", false},
        {"ftp://127.0.0.1", false},             {"127.0.0.1:8787", false},
    };
    for (const auto& [url, accepted] : cases) {
        std::string error;
        const std::optional<CommandLine> line = ParseArgs({"--service", url}, error);
        EXPECT_EQ(line.has_value(), accepted) << url << ": " << error;
        if (line) {
            // The address is kept exactly as typed, including the closing slash of the localhost
            // case.
            EXPECT_EQ(line->serviceUrl, url);
        }
    }
    std::string error;
    // A switch without its value fails the whole parse, while leaving the switch out is valid.
    EXPECT_FALSE(ParseArgs({"--service"}, error));
    EXPECT_EQ(ParseArgs({}, error)->serviceUrl, "") << "no switch: the configured address is used";
}

}  // namespace
