// velmora-server: the game's own online service (players, leaderboards,
// achievements, analytics, ads). See the README for the API.
#include <sodium.h>

#include <cstdio>
#include <exception>

#include "server/Server.h"

// Exit code 2 means a bad command line, and 1 a libsodium failure or an exception that reached
// main; otherwise the code comes from RunReport or RunServer.
int main(int argc, char** argv) {
    using namespace velmora::server;
    std::string error;
    const std::optional<ServerOptions> options = ServerOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "velmora-server: %s\n%s", error.c_str(), ServerOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(ServerOptions::Usage(), stdout);
        return 0;
    }
    // This has to precede any use of Tokens. A repeated sodium_init returns 1, so just negative
    // values count as failure.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "velmora-server: libsodium cannot start\n");
        return 1;
    }
    try {
        return options->report ? RunReport(*options) : RunServer(*options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "velmora-server: %s\n", failure.what());
        return 1;
    }
}
