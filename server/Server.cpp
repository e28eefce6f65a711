#include "server/Server.h"

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <atomic>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/save/AtomicFile.h"
#include "server/ConnectionQueue.h"
#include "server/Service.h"
#include "server/StoreFactory.h"

namespace velmora::server {

namespace {

constexpr size_t kKeepAliveRequests = 1000;
// A kept connection holds one of the threads while it waits for its next
// request; a game keeps its connection between calls seconds apart, so
// the wait is short or a few dozen players would hold every thread.
constexpr time_t kKeepAliveIdleSeconds = 1;

// Places the catalogue beside the executable, whatever the working directory: /opt/game/server
// gives /opt/game/catalogue. If the link cannot be read, it falls back to a relative path.
std::string DefaultCatalogue() {
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return "catalogue";
    // readlink does not end its result with a zero byte, so the string is built from the returned
    // length.
    std::string exe(path, static_cast<size_t>(length));
    return exe.substr(0, exe.find_last_of('/')) + "/catalogue";
}

std::unique_ptr<httplib::Server> MakeHttpServer(const ServerOptions& options) {
    if (options.cert.empty()) return std::make_unique<httplib::Server>();
    auto server = std::make_unique<httplib::SSLServer>(options.cert.c_str(), options.key.c_str());
    // A certificate or key that cannot be used stops the start here, before the port is bound.
    if (!server->is_valid()) throw std::runtime_error("cannot use --cert " + options.cert + " / --key " + options.key);
    return server;
}

constexpr size_t kLoggedPathBytes = 200;

// The path arrives decoded: a line break, a NUL, a space or a terminal's
// escape in it would forge a line, cut it or shift its fields. Those bytes
// (and % itself, so the line reads one way) go as %XX; a long path is cut.
std::string LoggedPath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string shown;
    for (size_t i = 0; i < path.size() && i < kLoggedPathBytes; ++i) {
        const auto byte = static_cast<unsigned char>(path[i]);
        if (byte > 0x20 && byte < 0x7f && byte != '%') {
            shown += static_cast<char>(byte);
        } else {
            shown += '%';
            shown += hex[byte >> 4];
            shown += hex[byte & 15];
        }
    }
    if (path.size() > kLoggedPathBytes) shown += "...";
    return shown;
}

// One line per request: time, address, method, path, status. Never the
// query's credentials or a header: tokens travel only in Authorization.
void LogRequest(const httplib::Request& request, const httplib::Response& response) {
    static std::mutex mutex;
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    std::lock_guard lock(mutex);
    std::fprintf(stdout, "%s %s %s %s %d %zu\n", stamp, request.remote_addr.c_str(), request.method.c_str(),
                 LoggedPath(request.path).c_str(), response.status, response.body.size());
    std::fflush(stdout);
}

// The browser version of the game is a page on another origin: its browser
// lets it read an answer only if the service names that origin, and asks
// first (OPTIONS) before a request with a token or a JSON body. Only the
// one origin is named (in AfterEachAnswer); any other page's calls stay
// unreadable to it.
void AllowOrigin(httplib::Server& http, const std::string& origin) {
    http.Options(".*", [origin](const httplib::Request& request, httplib::Response& response) {
        response.status = 204;
        if (request.get_header_value("Origin") != origin) return;
        response.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
        response.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        response.set_header("Access-Control-Max-Age", "600");
    });
}

// Every answer: the origin it may be read from, and whether its connection
// should end to let a waiting one in.
void AfterEachAnswer(httplib::Server& http, const ServerOptions& options, std::shared_ptr<ConnectionWaits> waits) {
    const std::chrono::milliseconds longestWait(options.queueWaitMs);
    http.set_post_routing_handler([origin = options.allowOrigin, longestWait, waits](const httplib::Request& request, httplib::Response& response) {
        if (!origin.empty()) {
            response.set_header("Vary", "Origin");
            if (request.get_header_value("Origin") == origin) response.set_header("Access-Control-Allow-Origin", origin);
        }
        ConnectionQueue::TakeTurns(*waits, longestWait, response);
    });
}

// listening: set to the socket the server binds, for WidenBacklog.
void Configure(httplib::Server& http, Service& service, const ServerOptions& options, socket_t& listening) {
    auto waits = std::make_shared<ConnectionWaits>();
    http.new_task_queue = [threads = options.threads, waits] { return new ConnectionQueue(threads, waits); };
    AfterEachAnswer(http, options, waits);
    http.set_payload_max_length(kMaxBodyBytes);
    // Headers and body go out in separate writes; without this, Nagle's
    // algorithm and the peer's delayed ACK add tens of milliseconds to each.
    http.set_tcp_nodelay(true);
    // The library's default lets a second server share the port, and the
    // kernel would then hand each connection to one or the other; a port in
    // use is refused, one left in TIME_WAIT by the last run is taken.
    http.set_socket_options([&listening](socket_t sock) {
        const int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    // A connection is kept for many requests: a new one costs a handshake
    // (TLS's is the dearer part) and a trip through the thread pool.
    http.set_keep_alive_max_count(kKeepAliveRequests);
    http.set_keep_alive_timeout(kKeepAliveIdleSeconds);
    http.set_read_timeout(10, 0);
    http.set_write_timeout(10, 0);
    http.set_pre_routing_handler([&service](const auto& request, auto& response) {
        if (service.AllowAddress(request.remote_addr)) return httplib::Server::HandlerResponse::Unhandled;
        Service::Fail(response, 429, "too many requests");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.set_exception_handler([](const auto&, auto& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const StoreError& storeError) {
            std::fprintf(stderr, "velmora-server: %s\n", storeError.what());
            Service::Fail(response, 503, "the store is not reachable; try again");
        } catch (const std::exception& other) {
            std::fprintf(stderr, "velmora-server: %s\n", other.what());
            Service::Fail(response, 500, "internal error");
        }
    });
    http.set_error_handler([](const auto&, auto& response) {
        if (response.body.empty()) Service::Fail(response, response.status, response.status == 413 ? "body too large" : "not found");
    });
    if (!options.allowOrigin.empty()) AllowOrigin(http, options.allowOrigin);
    if (!options.quiet) http.set_logger(LogRequest);
    http.Get("/healthz", [&service](const auto&, auto& response) {
        const bool healthy = service.GetStore().Healthy();
        Service::Reply(response, healthy ? 200 : 503, {{"ok", healthy}});
    });
    AddPlayerRoutes(http, service);
    AddBoardRoutes(http, service);
    AddAchievementRoutes(http, service);
    AddEventRoutes(http, service);
    AddAdRoutes(http, service);
    AddPageRoutes(http, service);
}

// The library listens with a queue of 5 connections not yet accepted. When
// a few dozen players connect at once (a server restarted under them, or
// many keep-alive connections ending together) the kernel drops what does
// not fit or answers it with SYN cookies, and resets those whose cookie it
// then fails to match, under a request the player has already sent. Listening again on
// the bound socket only lengthens its queue (the kernel caps it at
// net.core.somaxconn).
void WidenBacklog(socket_t listening) {
    int accepting = 0;
    socklen_t length = sizeof accepting;
    if (listening == INVALID_SOCKET ||
        ::getsockopt(listening, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &length) != 0 || !accepting)
        return;
    if (::listen(listening, SOMAXCONN) != 0)
        std::fprintf(stderr, "velmora-server: cannot lengthen the queue of new connections\n");
}

// Written in one step, so a script polling for it never reads half a number.
void WritePortFile(const std::string& path, int port) {
    const std::string text = std::to_string(port) + "\n";
    std::string error;
    // A failure is reported but does not stop the server, which is already bound to its port by
    // then.
    if (!engine::AtomicFile::Replace(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, "", error))
        std::fprintf(stderr, "velmora-server: cannot write %s: %s\n", path.c_str(), error.c_str());
}

}  // namespace

int RunServer(const ServerOptions& options) {
    // The signals are taken by one thread of ours; the server's threads,
    // started after this, inherit the blocked mask.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    ::mkdir(options.dataDir.c_str(), 0700);
    std::unique_ptr<Store> store = OpenStore(options);
    Service service(*store, Catalogue::Load(options.catalogue.empty() ? DefaultCatalogue() : options.catalogue),
                    options.addressRate, options.playerRate, options.clock, !options.cert.empty());
    std::unique_ptr<httplib::Server> http = MakeHttpServer(options);
    socket_t listening = INVALID_SOCKET;
    Configure(*http, service, options, listening);

    int port = options.port;
    if (port == 0) port = http->bind_to_any_port(options.bind);
    else if (!http->bind_to_port(options.bind, port)) port = -1;
    if (port <= 0) {
        std::fprintf(stderr, "velmora-server: cannot listen on %s:%d\n", options.bind.c_str(), options.port);
        return 1;
    }
    WidenBacklog(listening);
    std::fprintf(stdout, "velmora-server: listening on %s://%s:%d\n", options.cert.empty() ? "http" : "https",
                 options.bind.c_str(), port);
    std::fflush(stdout);
    if (!options.portFile.empty()) WritePortFile(options.portFile, port);

    std::atomic<bool> stopping{false};
    std::thread stopper([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping = true;
        http->stop();
    });
    // Returns after stop(), once the requests in flight have been answered.
    const bool listened = http->listen_after_bind();
    // Ended some other way: wake the stopper with a signal of our own.
    if (!stopping) ::kill(::getpid(), SIGTERM);
    stopper.join();
    if (!listened && !stopping) return 1;
    std::fprintf(stdout, "velmora-server: stopped\n");
    return 0;
}

int RunReport(const ServerOptions& options) {
    std::unique_ptr<Store> store = OpenStore(options);
    // A day is 86400 seconds; the product is made in 64 bits, so a large day count does not
    // overflow an int. Seven days go back 604800 seconds.
    const int64_t since = std::time(nullptr) - int64_t{options.reportDays} * 86400;
    std::fprintf(stdout, "%-10s  %-48s %10s\n", "day", "event", "count");
    for (const EventCount& count : store->CountEvents(since))
        std::fprintf(stdout, "%-10s  %-48s %10lld\n", count.day.c_str(), count.name.c_str(),
                     static_cast<long long>(count.count));
    return 0;
}

}  // namespace velmora::server
