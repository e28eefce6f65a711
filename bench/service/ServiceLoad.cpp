// Load benchmark of velmora-server, run by hand (loopback only, bounded in
// requests and time):
//   build/bench/service_load [--store sqlite|redis] [--players N] [--clients C]
//                            [--seconds S] [--max-requests R] [--server-threads T]
//                            [--reports SHARE] [--server-cores LIST] [--redis-cores LIST]
//                            [--keep DIR] [--server PATH] [--redis-fsync always|everysec]
// It seeds N players with a score each straight into the store, starts the
// real server on a free loopback port (and a redis-server of its own for
// Redis), then C clients with keep-alive connections report scores and load
// pages centred on the player (SHARE of the requests are reports, 0.5 by
// default), and it prints the throughput and the p50/p99 latency of each,
// and the processor time the server (and Redis) spent per request: on a
// machine shared with other work the rates follow the load, the time per
// request much less.
//
// --server-cores LIST (and --redis-cores LIST) start the server (and Redis)
// under taskset on those cores, a list as taskset takes it ("13,14"): the
// aims speak of two cores. Keep the benchmark itself off them (run it under
// taskset too) or the clients take the server's time.
// --keep DIR keeps the seeded store in DIR (Redis's files in DIR/redis),
// seeded only when DIR does not already hold that store with N players, and
// each run works on a copy of it: a run at a million players starts in
// seconds instead of minutes, and every run meets the same board (the
// reports of one run would otherwise raise the scores the next one beats).
// The seeded day's and week's spans are those of the seeding day.
// --server PATH runs another build's velmora-server (an older one, to
// compare) instead of this build's.
// --redis-fsync: when Redis syncs its append-only file; always (the tests'
// setting, the default here) syncs before answering each write, which holds
// every other command meanwhile; everysec is Redis's own default, which the
// README's example runs, and may lose the last second when Redis is killed.
#include <sodium.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <filesystem>
#include <fstream>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/RedisConnection.h"
#include "server/RedisStore.h"
#include "server/Spans.h"
#include "server/SqliteStore.h"
#include "server/Tokens.h"
#include "support/ServiceUnderTest.h"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string store = "sqlite";
    int players = 100000;
    int clients = 16;
    double seconds = 10;
    long maxRequests = 200000;
    int serverThreads = 32;
    double reportShare = 0.5;
    std::string serverCores, redisCores;
    std::string keep;
    std::string server = VELMORA_SERVER_BINARY;
    std::string redisFsync = "always";
};

Options Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--store") options.store = value;
        else if (name == "--players") options.players = std::stoi(value);
        else if (name == "--clients") options.clients = std::stoi(value);
        else if (name == "--seconds") options.seconds = std::min(60.0, std::stod(value));
        else if (name == "--max-requests") options.maxRequests = std::stol(value);
        else if (name == "--server-threads") options.serverThreads = std::stoi(value);
        else if (name == "--reports") options.reportShare = std::clamp(std::stod(value), 0.0, 1.0);
        else if (name == "--server-cores") options.serverCores = value;
        else if (name == "--redis-cores") options.redisCores = value;
        else if (name == "--keep") options.keep = value;
        else if (name == "--server") options.server = value;
        else if (name == "--redis-fsync") options.redisFsync = value;
    }
    return options;
}

// One secret for every seeded player keeps seeding cheap; ids differ.
const std::string kSecret(64, 'a');

// Writes i + 1 as 24 hex digits, so index 0 ends in 1 and index 254 ends in ff. Seeding and the
// clients share this mapping, which lets a client name any seeded player from a random index
// alone.
std::string SeededId(int i) {
    char id[32];
    std::snprintf(id, sizeof id, "%024x", i + 1);
    return id;
}

// Processor seconds a process has used so far (user and system).
double CpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Seed(server::Store& store, int players, int64_t now) {
    const std::string hash = server::Tokens::Hash(kSecret);
    // Many at once: each waits on a round trip or a commit, and the stores
    // write what arrives together in one go.
    const unsigned workers = 32;
    std::vector<std::thread> threads;
    std::atomic<int> next{0};
    for (unsigned w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            std::mt19937 random(std::random_device{}());
            for (int i = next++; i < players; i = next++) {
                store.CreatePlayer(SeededId(i), hash, "p" + std::to_string(i), now);
                store.ReportScore(server::SpansAt("single", now), SeededId(i), 1 + random() % 1000000, now);
            }
        });
    for (std::thread& thread : threads) thread.join();
}

struct Samples {
    std::mutex mutex;
    std::vector<double> reportMs, pageMs;
    long failures = 0;
    std::map<std::string, long> failureReasons;  // "HTTP 503", or the client's error
};

std::vector<std::string> Launcher(const std::string& cores) {
    if (cores.empty()) return {};
    return {"/usr/bin/taskset", "-c", cores};
}

// What a kept folder holds: the store and its number of players.
std::string SeedMark(const Options& options) {
    return options.store + " " + std::to_string(options.players) + "\n";
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A Redis that kept its files loads them before it answers; until then it
// refuses commands, and the store's first PING with it.
std::unique_ptr<server::RedisStore> OpenRedisStore(const std::string& address) {
    const Clock::time_point giveUp = Clock::now() + std::chrono::minutes(5);
    while (true) {
        try {
            return std::make_unique<server::RedisStore>(address, 32);
        } catch (const server::StoreError&) {
            if (Clock::now() > giveUp) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    }
}

// Sorts the caller's values in place and takes the one at index p times size, rounded down: the
// median of 200 values is index 100. The clamp keeps p = 1 inside the list, and an empty list
// gives 0.
double Percentile(std::vector<double>& values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * values.size()))];
}

}  // namespace

int main(int argc, char** argv) {
    if (sodium_init() < 0) return 1;
    const Options options = Parse(argc, argv);
    testing::TempFolder folder;
    // Seeded where it is kept (or straight into this run's folder); a kept
    // store is copied, so every run starts from the same seeded board.
    const std::string seedDir = options.keep.empty() ? folder.Path() : options.keep;
    const std::string markPath = seedDir + "/seeded";
    const bool seeded = !options.keep.empty() && ReadAll(markPath) == SeedMark(options);
    if (!options.keep.empty() && !seeded) std::filesystem::remove_all(options.keep);
    std::filesystem::create_directories(seedDir + "/redis");
    std::unique_ptr<testing::RedisUnderTest> redis;
    std::vector<std::string> serverArgs = Launcher(options.serverCores);
    serverArgs.insert(serverArgs.end(), {options.server, "--quiet", "--threads", std::to_string(options.serverThreads),
                                         "--address-rate", "1000000", "--player-rate", "1000000",
                                         "--catalogue", VELMORA_TEST_CATALOGUE, "--data-dir", folder.Path()});
    const int64_t now = std::time(nullptr);
    const Clock::time_point seedStart = Clock::now();
    if (!seeded) {
        std::unique_ptr<server::Store> store;
        if (options.store == "redis") {
            redis = std::make_unique<testing::RedisUnderTest>(seedDir + "/redis", Launcher(options.redisCores),
                                                           options.redisFsync);
            store = OpenRedisStore(redis->Address());
        } else {
            store = std::make_unique<server::SqliteStore>(seedDir + "/velmora-service.sqlite", 32);
        }
        Seed(*store, options.players, now);
        if (redis && !options.keep.empty()) {
            // Rewritten as one snapshot, the kept files load in seconds
            // instead of replaying every seeding command.
            server::RedisConnection connection("127.0.0.1", redis->Port());
            connection.Command({"BGREWRITEAOF"});
            testing::WaitFor(600, [&] {
                const std::string info = server::ReplyText(connection.Command({"INFO", "persistence"}).get());
                return info.find("aof_rewrite_in_progress:0") != std::string::npos &&
                       info.find("aof_rewrite_scheduled:0") != std::string::npos;
            });
            redis.reset();
        }
        if (!options.keep.empty()) std::ofstream(markPath) << SeedMark(options);
    }
    if (!options.keep.empty())
        std::filesystem::copy(options.keep, folder.Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    if (options.store == "redis") {
        if (!redis)
            redis = std::make_unique<testing::RedisUnderTest>(folder.Path() + "/redis", Launcher(options.redisCores),
                                                              options.redisFsync);
        OpenRedisStore(redis->Address());  // waits while Redis loads its files
        serverArgs.insert(serverArgs.end(), {"--redis", redis->Address()});
    }
    std::printf("store %s: %d players %s in %.1f s\n", options.store.c_str(), options.players,
                seeded ? "copied from the kept store" : "seeded",
                std::chrono::duration<double>(Clock::now() - seedStart).count());

    const std::string portFile = folder.Path() + "/port";
    serverArgs.insert(serverArgs.end(), {"--port", "0", "--port-file", portFile});
    testing::ChildProcess server(serverArgs, folder.Path() + "/server.log");
    if (!testing::WaitFor(10, [&] { return std::filesystem::exists(portFile); })) {
        std::fprintf(stderr, "the server did not start:\n%s", server.Log().c_str());
        return 1;
    }
    int port = 0;
    std::ifstream(portFile) >> port;
    std::printf("server pid %d on port %d%s%s\n", static_cast<int>(server.Pid()), port,
                options.serverCores.empty() ? "" : ", cores ", options.serverCores.c_str());
    if (redis) std::printf("redis pid %d%s%s\n", static_cast<int>(redis->Pid()),
                           options.redisCores.empty() ? "" : ", cores ", options.redisCores.c_str());
    std::fflush(stdout);

    Samples samples;
    std::atomic<long> sent{0};
    const double serverCpuBefore = CpuSeconds(server.Pid());
    const double redisCpuBefore = redis ? CpuSeconds(redis->Pid()) : 0;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(options.seconds));
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c)
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(c + 1);
            std::vector<double> reports, pages;
            long failures = 0;
            std::map<std::string, long> failureReasons;
            while (Clock::now() < end && sent++ < options.maxRequests) {
                const std::string player = SeededId(static_cast<int>(random() % options.players));
                const httplib::Headers headers{{"Authorization", "Bearer " + player + "." + kSecret}};
                const bool report = random() < options.reportShare * double(std::mt19937::max());
                const Clock::time_point before = Clock::now();
                const httplib::Result result =
                    report ? client.Post("/v1/boards/single/scores", headers,
                                         nlohmann::json{{"score", 1 + random() % 1000000}}.dump(), "application/json")
                           : client.Get("/v1/boards/single?span=all-time&start=player&rows=100", headers);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
                if (!result || result->status != 200) {
                    ++failures;
                    ++failureReasons[result ? "HTTP " + std::to_string(result->status) : httplib::to_string(result.error())];
                } else {
                    (report ? reports : pages).push_back(ms);
                }
            }
            std::lock_guard lock(samples.mutex);
            samples.reportMs.insert(samples.reportMs.end(), reports.begin(), reports.end());
            samples.pageMs.insert(samples.pageMs.end(), pages.begin(), pages.end());
            samples.failures += failures;
            for (const auto& [reason, count] : failureReasons) samples.failureReasons[reason] += count;
        });
    for (std::thread& client : clients) client.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double serverCpu = CpuSeconds(server.Pid()) - serverCpuBefore;
    const double redisCpu = redis ? CpuSeconds(redis->Pid()) - redisCpuBefore : 0;
    const double answered = static_cast<double>(samples.reportMs.size() + samples.pageMs.size());
    std::printf("%d clients for %.1f s, %ld failed\n", options.clients, elapsed, samples.failures);
    for (const auto& [reason, count] : samples.failureReasons) std::printf("  failed: %s x %ld\n", reason.c_str(), count);
    std::printf("  score reports: %8.0f /s   p50 %6.2f ms   p99 %6.2f ms\n", samples.reportMs.size() / elapsed,
                Percentile(samples.reportMs, 0.50), Percentile(samples.reportMs, 0.99));
    std::printf("  player pages:  %8.0f /s   p50 %6.2f ms   p99 %6.2f ms\n", samples.pageMs.size() / elapsed,
                Percentile(samples.pageMs, 0.50), Percentile(samples.pageMs, 0.99));
    if (answered > 0) {
        std::printf("  processor time per request: server %.3f ms", 1000 * serverCpu / answered);
        if (redis) std::printf(", redis %.3f ms", 1000 * redisCpu / answered);
        std::printf(" (%.0f requests a second on two cores)\n", 2 * answered / (serverCpu + redisCpu));
    }
    server.Stop();
    return 0;
}
