#pragma once
// What goes into an HTTP request of the game and what comes back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct HttpRequest {
    std::string method = "GET";  // GET, POST or PUT
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;                    // sent with POST and PUT
    int connectTimeoutMs = 3000;         // to open the connection (and TLS)
    int totalTimeoutMs = 10000;          // for the whole exchange
    size_t maxResponseBytes = 1 << 20;   // a longer body fails the request
    std::string caFile;                  // extra CA bundle for https (tests, private servers); empty: the system's
};

enum class HttpStatus {
    Ok,           // an answer arrived (look at code for the HTTP status)
    NoNetwork,    // no service address is configured
    Insecure,     // plain http to an address that is not loopback
    BadUrl,
    Timeout,      // connect or total timeout
    ConnectFailed,
    TooLarge,     // the body passed maxResponseBytes
    Failed,       // the connection broke, the answer was not HTTP, TLS failed...
    Cancelled,
};

const char* HttpStatusName(HttpStatus status);

struct HttpResponse {
    HttpStatus status = HttpStatus::Failed;
    long code = 0;          // HTTP status code when status is Ok
    std::string body;
    std::string contentType;
    std::string error;      // what went wrong, for the log; never holds credentials

    bool Succeeded() const { return status == HttpStatus::Ok && code >= 200 && code < 300; }
};

}  // namespace engine
