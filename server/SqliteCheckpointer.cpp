#include "server/SqliteCheckpointer.h"

#include <cstdio>

#include "server/Store.h"

namespace velmora::server {

namespace {
// Pages (4 KB) of log a round: a few rounds a second at the most reports
// a second one server takes, each holding the writers for a moment.
constexpr int kFramesPerRound = 8000;
// The writers are held for the last pages only: the passes beside them
// copy until what they appended meanwhile is about this many pages.
constexpr int kFramesLeftToHold = 256;
constexpr int kPassesBeside = 8;
constexpr int kMostFramesBeside = 2 * kFramesPerRound;
// With the writers held, the copy waits this long at most for the readers
// of older pages before it leaves starting the log again to the next round.
constexpr int kReaderWaitMs = 10;
}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::mutex& writers)
    : db(path), writers(writers) {
    // A connection learns the file is in WAL mode when it first reads it;
    // until then its checkpoints would do nothing.
    db.Execute("PRAGMA journal_mode=WAL;");
    db.WaitWhenBusy(kReaderWaitMs);
    thread = std::thread([this] { Run(); });
}

SqliteCheckpointer::~SqliteCheckpointer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    thread.join();
}

void SqliteCheckpointer::Watch(SqliteDb& watched) {
    watched.OnCommit([this, &watched](int framesInLog) { CommitSeen(watched, framesInLog); });
}

int SqliteCheckpointer::Rounds() {
    std::lock_guard lock(mutex);
    return rounds;
}

// Called in the writer, which still holds the other writers.
void SqliteCheckpointer::CommitSeen(SqliteDb& writer, int framesInLog) {
    if (framesInLog >= kMostFramesBeside) {
        // The writers append faster than the passes beside them copy (a
        // slow disk): the log would grow without end. This writer copies
        // it then, after the pass under way, as SQLite's own checkpoint
        // would, and the others wait for it.
        std::lock_guard copying(copyMutex);
        writer.Checkpoint(SqliteDb::CheckpointMode::Passive);
        return;
    }
    if (framesInLog < kFramesPerRound) return;
    {
        std::lock_guard lock(mutex);
        if (due) return;
        due = true;
    }
    wake.notify_one();
}

void SqliteCheckpointer::CopyLog() {
    // Each pass copies what the writers appended during the one before;
    // when that is little (or a reader of older pages stopped the pass
    // short), the rest is copied with them held.
    int copiedBefore = 0;
    for (int pass = 0; pass < kPassesBeside; ++pass) {
        std::lock_guard copying(copyMutex);
        const SqliteDb::CheckpointResult done = db.Checkpoint(SqliteDb::CheckpointMode::Passive);
        const int copiedNow = done.framesCopied - copiedBefore;
        copiedBefore = done.framesCopied;
        if (copiedNow <= kFramesLeftToHold) break;
    }
    std::lock_guard held(writers);
    std::lock_guard copying(copyMutex);
    db.Checkpoint(SqliteDb::CheckpointMode::Restart);
}

void SqliteCheckpointer::Run() {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return due || stopping; });
        if (stopping) return;
        lock.unlock();
        try {
            CopyLog();
        } catch (const StoreError& error) {
            // The next round copies what this one left.
            std::fprintf(stderr, "velmora-server: copying the log into the database: %s\n", error.what());
        }
        lock.lock();
        due = false;
        ++rounds;
    }
}

}  // namespace velmora::server
