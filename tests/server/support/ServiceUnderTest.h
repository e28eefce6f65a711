#pragma once
// The real velmora-server, started for one test on a free loopback port in
// a temporary folder, on either store; for Redis a redis-server of the
// test's own is started beside it. Both stop when the test ends.
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace velmora::testing {

enum class StoreKind { Sqlite, Redis };
std::string StoreName(StoreKind kind);

class RedisUnderTest {
public:
    // keptDir: a folder of the caller's for Redis's files, which then stay
    // there for the next start (a fresh temporary folder without one);
    // launcher: a program and its switches that start redis-server (taskset);
    // appendFsync: when Redis syncs its append-only file (always: before it
    // answers each write).
    explicit RedisUnderTest(std::string keptDir = {}, std::vector<std::string> launcher = {},
                            std::string appendFsync = "always");
    void Start();
    void Stop();
    std::string Address() const { return "127.0.0.1:" + std::to_string(port); }
    int Port() const { return port; }
    pid_t Pid() const { return process ? process->Pid() : -1; }

private:
    TempFolder folder;
    std::string dir;
    std::vector<std::string> launcher;
    std::string appendFsync;
    int port = 0;
    std::unique_ptr<ChildProcess> process;
};

struct Player {
    std::string id;
    std::string token;
};

class ServiceUnderTest {
public:
    // catalogue: a folder under tests/server/catalogue; extra: more switches.
    explicit ServiceUnderTest(StoreKind kind, std::vector<std::string> extra = {},
                              const std::string& catalogue = "full");
    ~ServiceUnderTest();

    void Start(const std::vector<std::string>& moreSwitches = {});
    int Stop();  // SIGTERM; the exit status
    void Kill();  // SIGKILL
    int Port() const { return port; }
    pid_t Pid() const { return process ? process->Pid() : -1; }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }
    const std::string& DataDir() const { return folder.Path(); }
    std::string Log() const { return process ? process->Log() : std::string(); }
    std::vector<std::string> StoreSwitches() const;  // for `velmora-server report`
    RedisUnderTest* Redis() { return redis.get(); }

    httplib::Client Client() const;
    Player CreatePlayer(const std::string& name);
    // Requests with a player's token; the answer's status and JSON body.
    httplib::Result Send(const std::string& method, const std::string& path, const Player* player,
                         const std::string& body = "");
    nlohmann::json Json(const std::string& method, const std::string& path, const Player* player,
                        const std::string& body = "", int expectedStatus = 200);
    void ReportScore(const Player& player, const std::string& board, int64_t score);

private:
    StoreKind kind;
    std::vector<std::string> extra;
    std::string catalogue;
    TempFolder folder;
    std::unique_ptr<RedisUnderTest> redis;
    std::unique_ptr<ChildProcess> process;
    int port = 0;
};

}  // namespace velmora::testing
