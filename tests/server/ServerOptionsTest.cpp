// velmora-server's switches: a value out of its range is refused with the
// switch named, never taken into the clock or the rate limits.
#include "server/ServerOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::server {
namespace {

std::optional<ServerOptions> Parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), {"velmora-server", "--data-dir", "/tmp/unused"});
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    return ServerOptions::Parse(static_cast<int>(argv.size()), argv.data(), error);
}

TEST(ServerOptionsTest, ValuesOutsideTheirRangeAreRefusedWithTheSwitchNamed) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
    };
    const Case cases[] = {
        {{"--clock", "1798000000"}, true},
        {{"--clock", "0"}, true},
        {{"--clock", "253402300799"}, true},  // the last second of the year 9999
        {{"--clock", "-1"}, false},
        {{"--clock", "253402300800"}, false},
        {{"--clock", "-9223372036854775808"}, false},  // moved the clock by more than 64 bits hold
        {{"--address-rate", "100"}, true},
        {{"--address-rate", "0.5"}, true},
        {{"--address-rate", "inf"}, false},
        {{"--address-rate", "nan"}, false},
        {{"--address-rate", "0"}, false},
        {{"--player-rate", "1e400"}, false},
        {{"--player-rate", "infinity"}, false},
        {{"--port", "65535"}, true},
        {{"--port", "65536"}, false},
        {{"--threads", "0"}, false},
        {{"--queue-wait", "0"}, true},
        {{"--queue-wait", "-1"}, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<ServerOptions> options = Parse(c.args, error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.args[0] << " " << c.args[1] << ": " << error;
        if (!c.accepted) {
            EXPECT_NE(error.find(c.args[0]), std::string::npos) << error;
        }
    }
}

}  // namespace
}  // namespace velmora::server
