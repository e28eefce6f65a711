#pragma once
// Copies the write-ahead log back into the database file on a thread of its
// own. SQLite's own checkpoint runs inside the commit that fills the log,
// and the writer's lock is held through its copy and its sync: every report
// queued behind that commit waited for the disk. Here commits only append.
//
// The copy runs beside the writers, which keep appending; a log is only
// started again from its beginning once all of it has been copied, so each
// round ends with a short last pass while the writers are held (through
// the store's writer lock), which copies what came in meanwhile. Writers
// that append faster than the copy goes are made to wait for it.
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "server/SqliteDb.h"

namespace velmora::server {

class SqliteCheckpointer {
public:
    // writers: the lock every writer of the store holds through its
    // transaction.
    SqliteCheckpointer(const std::string& path, std::mutex& writers);
    ~SqliteCheckpointer();  // ends the thread after the round in progress
    SqliteCheckpointer(const SqliteCheckpointer&) = delete;
    SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

    // Has db's commits wake the thread once the log holds a round's worth.
    void Watch(SqliteDb& db);
    int Rounds();  // finished so far

private:
    void Run();
    void CopyLog();  // one round
    void CommitSeen(SqliteDb& writer, int framesInLog);

    SqliteDb db;
    std::mutex& writers;
    std::mutex copyMutex;  // held through each copy, by whoever copies
    std::mutex mutex;
    std::condition_variable wake;
    bool due = false;
    int lastFramesInLog = 0;  // at the last commit
    int nextRoundAt;          // frames in the log that make a round due
    bool stopping = false;
    int rounds = 0;
    std::thread thread;
};

}  // namespace velmora::server
