#pragma once
// velmora-server's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace velmora::server {

struct ServerOptions {
    std::string dataDir;              // --data-dir DIR: the SQLite file lives here
    std::string bind = "127.0.0.1";   // --bind ADDRESS
    int port = 8787;                  // --port N (0: any free port)
    std::string portFile;             // --port-file FILE: the port, written once listening
    std::string redis;                // --redis HOST:PORT: use Redis instead of SQLite
    std::string catalogue;            // --catalogue DIR
    std::string cert, key;            // --cert FILE --key FILE: serve HTTPS
    int threads = 16;                 // --threads N: requests served at once
    int queueWaitMs = 50;             // --queue-wait MS: a connection's wait for a thread before kept ones are closed
    double addressRate = 100;         // --address-rate N: requests per second per address
    double playerRate = 20;           // --player-rate N: requests per second per player
    std::optional<int64_t> clock;     // --clock UNIX_SECONDS: the service's clock starts here
    std::string allowOrigin;          // --allow-origin ORIGIN: a web page's origin that may call (CORS)
    bool quiet = false;               // --quiet: no line per request
    bool report = false;              // the "report" command
    int reportDays = 7;               // report --since DAYS
    bool help = false;

    static std::optional<ServerOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};

}  // namespace velmora::server
