/*
 * Runs real redis-server and velmora-server processes for the tests and talks to the server over
 * HTTP on loopback. The service brings up Redis first when that store is chosen, then launches the
 * server with switches naming the store and waits until it has written its port to a file.
 * Requests go through one helper that adds the player's token and another that checks the status
 * and parses the answer. A start that fails throws, while a request that goes wrong is recorded as
 * a test failure. Folder and Redis outlive a stop of the server, so a later start finds the same
 * data.
 */
#include "support/ServiceUnderTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace velmora::testing {

namespace {

constexpr double kStartSeconds = 10;

// Gives the first line only, without its newline, and an empty string when the file cannot be
// opened.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

}  // namespace

std::string StoreName(StoreKind kind) { return kind == StoreKind::Sqlite ? "Sqlite" : "Redis"; }

RedisUnderTest::RedisUnderTest(std::string keptDir, std::vector<std::string> launcher, std::string appendFsync)
    : dir(keptDir.empty() ? folder.Path() : std::move(keptDir)),
      launcher(std::move(launcher)),
      appendFsync(std::move(appendFsync)) {
    Start();
}

void RedisUnderTest::Start() {
    // The port is picked once and kept, so a restarted Redis is found at the address the server
    // was already given.
    if (port == 0) port = FreeLoopbackPort();
    // Appending every write keeps the data across a restart of Redis.
    std::vector<std::string> argv = launcher;
    // A launcher that is not empty becomes the program run, with redis-server and its switches as
    // its arguments.
    argv.insert(argv.end(), {"/usr/bin/redis-server", "--bind", "127.0.0.1", "--port", std::to_string(port), "--dir",
                             dir, "--save", "", "--appendonly", "yes", "--appendfsync", appendFsync, "--daemonize", "no",
                             "--protected-mode", "yes"});
    process = std::make_unique<ChildProcess>(argv, folder.Path() + "/redis.log");
    const bool ready = WaitFor(kStartSeconds, [&] {
        // Each try takes a new socket, since one whose connect failed cannot be relied on for
        // another.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    });
    if (!ready) throw std::runtime_error("redis-server did not start: " + process->Log());
}

void RedisUnderTest::Stop() {
    if (process) process->Stop();
    process.reset();
}

ServiceUnderTest::ServiceUnderTest(StoreKind kind, std::vector<std::string> extra, const std::string& catalogue)
    : kind(kind), extra(std::move(extra)), catalogue(catalogue) {
    // Redis must exist before Start(), because StoreSwitches() adds its address only when this
    // pointer is set.
    if (kind == StoreKind::Redis) redis = std::make_unique<RedisUnderTest>();
    Start();
}

ServiceUnderTest::~ServiceUnderTest() {
    if (process) process->Stop();
}

std::vector<std::string> ServiceUnderTest::StoreSwitches() const {
    std::vector<std::string> switches{"--data-dir", folder.Path() + "/data"};
    if (redis) switches.insert(switches.end(), {"--redis", redis->Address()});
    return switches;
}

void ServiceUnderTest::Start(const std::vector<std::string>& moreSwitches) {
    const std::string portFile = folder.Path() + "/port";
    // A port file left by the previous run would end the wait below at once and give the old port.
    std::filesystem::remove(portFile);
    std::vector<std::string> argv{VELMORA_SERVER_BINARY, "--port", "0", "--port-file", portFile, "--catalogue",
                                  std::string(VELMORA_TEST_CATALOGUES) + "/" + catalogue};
    for (const std::string& item : StoreSwitches()) argv.push_back(item);
    for (const std::string& item : extra) argv.push_back(item);
    // These apply to this start only and come last: a service built with one --clock and started
    // again with another passes both, the newer one after the older.
    for (const std::string& item : moreSwitches) argv.push_back(item);
    process = std::make_unique<ChildProcess>(argv, folder.Path() + "/server.log");
    // An exited server ends the wait early; the second Running() check then tells that apart from
    // a port file that appeared.
    if (!WaitFor(kStartSeconds, [&] { return std::filesystem::exists(portFile) || !process->Running(); }) ||
        !process->Running())
        throw std::runtime_error("velmora-server did not start: " + process->Log());
    port = std::stoi(ReadFile(portFile));
}

int ServiceUnderTest::Stop() {
    // The process object is kept, unlike in the Redis class, so its log can still be asked for
    // afterwards.
    const int status = process->Stop();
    return status;
}

void ServiceUnderTest::Kill() { process->Kill(); }

httplib::Client ServiceUnderTest::Client() const {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(5, 0);
    client.set_read_timeout(10, 0);
    return client;
}

httplib::Result ServiceUnderTest::Send(const std::string& method, const std::string& path, const Player* player,
                                       const std::string& body) {
    httplib::Client client = Client();
    httplib::Headers headers;
    if (player) headers.emplace("Authorization", "Bearer " + player->token);
    if (method == "GET") return client.Get(path, headers);
    if (method == "PUT") return client.Put(path, headers, body, "application/json");
    // Any method other than GET and PUT is sent as a POST.
    return client.Post(path, headers, body, "application/json");
}

nlohmann::json ServiceUnderTest::Json(const std::string& method, const std::string& path, const Player* player,
                                      const std::string& body, int expectedStatus) {
    const httplib::Result result = Send(method, path, player, body);
    if (!result) {
        ADD_FAILURE() << method << " " << path << ": no answer (" << httplib::to_string(result.error()) << ")";
        return nullptr;
    }
    EXPECT_EQ(result->status, expectedStatus) << method << " " << path << ": " << result->body;
    // Text that is not JSON gives a discarded value instead of an exception, so callers check
    // is_object() before reading fields.
    return nlohmann::json::parse(result->body, nullptr, false);
}

Player ServiceUnderTest::CreatePlayer(const std::string& name) {
    const nlohmann::json answer = Json("POST", "/v1/players", nullptr, nlohmann::json{{"name", name}}.dump(), 201);
    // Json() has already recorded the failure; the caller gets a player with no token.
    if (!answer.is_object() || !answer.contains("token")) return {};
    return {answer.at("player").get<std::string>(), answer.at("token").get<std::string>()};
}

void ServiceUnderTest::ReportScore(const Player& player, const std::string& board, int64_t score) {
    Json("POST", "/v1/boards/" + board + "/scores", &player, nlohmann::json{{"score", score}}.dump());
}

}  // namespace velmora::testing
