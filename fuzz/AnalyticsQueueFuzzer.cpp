// The analytics queue file as a launch finds it in the save folder: any
// bytes. Opening must never crash; what it keeps is at most the bound of
// events the service would take (plain names, at most 16 parameters of at
// most 256 bytes); written out and opened again it is the same queue, and
// that second open sets nothing aside.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/net/AnalyticsSession.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kBound = 50;

struct FuzzFolder {
    fs::path path;
    FuzzFolder() {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("velmora-analytics-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    void Clear() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) fs::remove_all(entry.path());
    }
    size_t Files() const { return static_cast<size_t>(std::distance(fs::directory_iterator(path), {})); }
};

bool Sendable(const engine::ServiceEvent& event) {
    if (event.name.empty() || event.name.size() > engine::AnalyticsSession::kMaxNameBytes) return false;
    if (event.params.size() > engine::AnalyticsSession::kMaxParams) return false;
    for (const auto& [key, value] : event.params)
        if (key.empty() || value.size() > engine::AnalyticsSession::kMaxValueBytes) return false;
    return true;
}

bool Same(const engine::ServiceEvent& a, const engine::ServiceEvent& b) {
    return a.name == b.name && a.params == b.params && a.time == b.time && a.session == b.session;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const FuzzFolder folder;
    folder.Clear();
    const std::string queueFile = (folder.path / "analytics-queue.json").string();
    std::ofstream(queueFile, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<long>(size));
    engine::HttpClient http(false);
    engine::ServiceClient offline(http, "");
    engine::AnalyticsSession first(offline, queueFile, kBound);
    first.StartSession("KEY", false);
    if (first.Pending().size() > kBound) std::abort();
    for (const engine::ServiceEvent& event : first.Pending())
        if (!Sendable(event)) std::abort();
    first.Store();
    const size_t files = folder.Files();
    engine::AnalyticsSession second(offline, queueFile, kBound);
    second.StartSession("KEY", false);
    if (folder.Files() != files) std::abort();  // the written queue is never damaged
    if (second.Pending().size() != first.Pending().size()) std::abort();
    for (size_t i = 0; i < first.Pending().size(); ++i)
        if (!Same(first.Pending()[i], second.Pending()[i])) std::abort();
    return 0;
}
