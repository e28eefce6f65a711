// The embedded store's write-ahead log is copied into the database beside
// the writers, and it starts again from its beginning while reports keep
// streaming in and pages keep being read: its file stays short instead of
// holding every report since the store opened.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "server/SqliteStore.h"
#include "support/TempFolder.h"

namespace velmora::server {
namespace {

const SpanKey kSpan{"single", "all", 0};
constexpr int64_t kStart = 1798000000;
constexpr int kWriters = 4;
constexpr int kReportsPerWriter = 8000;
// Some 450 MB of pages go through the log in this stream, all of it kept
// if the log never started again; a round begins at 32 MB, and a writer
// copies the log itself past 128 MB (readers of older pages may still keep
// it from starting again for a while on a loaded machine).
constexpr uintmax_t kLongestLogBytes = 256 << 20;

TEST(SqliteLogTest, TheLogStartsAgainWhileReportsKeepComingAndNoReportIsLost) {
    testing::TempFolder folder;
    const std::string path = folder.Path() + "/velmora-service.sqlite";
    SqliteStore store(path, kWriters + 2);
    std::atomic<int> writing{kWriters};
    std::atomic<uintmax_t> longestLog{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < kReportsPerWriter; ++i)
                store.ReportScore({kSpan}, "w" + std::to_string(w) + "-" + std::to_string(i), 1 + i, kStart);
            --writing;
        });
    for (int r = 0; r < 2; ++r)
        threads.emplace_back([&, r] {
            while (writing > 0) store.LoadPage(kSpan, PageStart::AroundPlayer, "w" + std::to_string(r) + "-1", 100);
        });
    threads.emplace_back([&] {
        while (writing > 0) {
            std::error_code missing;
            const uintmax_t size = std::filesystem::file_size(path + "-wal", missing);
            if (!missing && size > longestLog) longestLog = size;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    for (std::thread& thread : threads) thread.join();

    EXPECT_LT(longestLog.load(), kLongestLogBytes);
    const StoredPage top = store.LoadPage(kSpan, PageStart::Top, "", 100);
    ASSERT_FALSE(top.rows.empty());
    EXPECT_EQ(top.rows.front().score, kReportsPerWriter);
    const StoredPage last = store.LoadPage(kSpan, PageStart::AroundPlayer, "w3-0", 1);
    ASSERT_TRUE(last.own.has_value());
    EXPECT_EQ(last.own->rank, kWriters * (kReportsPerWriter - 1) + 1) << "every report is counted";
}

}  // namespace
}  // namespace velmora::server
