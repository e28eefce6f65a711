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
constexpr int kMostFramesBeside = 6 * kFramesPerRound;
// Readers that began before a round's copy ended keep the log from starting
// again, and on a busy machine they may do so round after round: once the
// log is this long, the round waits for them with the writers held.
constexpr int kFramesBeforeWaitingForReaders = 3 * kFramesPerRound;
constexpr int kReaderWaitMs = 50;
// A round that could not have the log start again (a reader of older
// pages was still at it) is followed by the next once the log has grown
// this much more, not at the very next commit.
constexpr int kFramesBetweenRetries = kFramesPerRound / 4;
}  // namespace

SqliteCheckpointer::SqliteCheckpointer(const std::string& path, std::mutex& writers)
    : db(path), writers(writers), nextRoundAt(kFramesPerRound) {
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
    {
        std::lock_guard lock(mutex);
        // A log shorter than the last one seen has started again.
        if (framesInLog < lastFramesInLog) nextRoundAt = kFramesPerRound;
        lastFramesInLog = framesInLog;
        if (due || framesInLog < nextRoundAt) return;
        due = true;
    }
    wake.notify_one();
}

// Each pass copies what the writers appended during the one before; when
// that is little (or a reader of older pages stopped the pass short), the
// rest is copied with them held. The log then starts again at the next
// writer, unless a reader that began before the copy ended is still
// reading from it: the writer does not wait for that, a later round does.
void SqliteCheckpointer::CopyLog() {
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
    db.Checkpoint(copiedBefore >= kFramesBeforeWaitingForReaders ? SqliteDb::CheckpointMode::Restart
                                                                 : SqliteDb::CheckpointMode::Passive);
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
        nextRoundAt = lastFramesInLog + kFramesBetweenRetries;
        ++rounds;
    }
}

}  // namespace velmora::server
