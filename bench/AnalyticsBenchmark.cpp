// What keeping the unsent analytics events costs on the main thread: one
// write of the queue file (atomic, flushed to the disk) with the queue at
// its bound, and one event logged. Wall time, since the flush is most of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/net/AnalyticsSession.h"
#include "tests/game/HeadlessGame.h"

namespace {

void BM_AnalyticsStoreFullQueue(benchmark::State& state) {
    const std::string folder = HeadlessGame::FreshFolder();
    engine::HttpClient http(false);
    engine::ServiceClient offline(http, "");
    engine::AnalyticsSession session(offline, folder + "/analytics-queue.json");
    session.StartSession("KEY", false);
    for (size_t i = 0; i < engine::AnalyticsSession::kDefaultMaxQueuedEvents; ++i)
        session.LogEvent("IAP_Purchase_Completed", {{"id", "BALL_COMMON"}}, 1798000000);
    for (auto _ : state) session.Store();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(session.QueueFile()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsStoreFullQueue)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalyticsLogEvent(benchmark::State& state) {
    const std::string folder = HeadlessGame::FreshFolder();
    engine::HttpClient http(false);
    engine::ServiceClient offline(http, "");
    engine::AnalyticsSession session(offline, folder + "/analytics-queue.json");
    session.StartSession("KEY", false);
    for (auto _ : state) session.LogEvent("Main_Menu", {}, 1798000000);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsLogEvent);

}  // namespace
