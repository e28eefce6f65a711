#pragma once
// One SQLite connection with its prepared statements kept for reuse. Every
// value goes in through a bound parameter; no SQL is ever built from input.
#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <string>

namespace velmora::server {

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : db(db), statement(statement) {}
    ~SqliteStatement();  // resets the statement for its next use
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, const std::string& value);
    SqliteStatement& Bind(int index, int64_t value);
    SqliteStatement& Bind(int index, double value);
    // True while there is a row to read; throws StoreError on failure.
    bool Step();
    void Run();  // steps to the end
    int64_t Int(int column) const { return sqlite3_column_int64(statement, column); }
    double Real(int column) const { return sqlite3_column_double(statement, column); }
    std::string Text(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* statement;
};

class SqliteDb {
public:
    explicit SqliteDb(const std::string& path);
    ~SqliteDb();
    SqliteDb(const SqliteDb&) = delete;
    SqliteDb& operator=(const SqliteDb&) = delete;

    // sql is a literal: a statement is prepared once per connection and
    // found again by the literal's address, with no copy or compare of the
    // text on the way (a report runs a dozen of them).
    template <size_t N>
    SqliteStatement Prepare(const char (&sql)[N]) {
        return PrepareKept(sql);
    }
    void Execute(const std::string& sql);  // for fixed statements without parameters

    // Passive copies the log into the database as far as no reader still
    // needs it, waiting for no one; Restart copies all of it, waiting (see
    // WaitWhenBusy) for the readers before it, and has the next writer start
    // the log from its beginning.
    enum class CheckpointMode { Passive, Restart };
    struct CheckpointResult {
        int framesInLog = 0;
        int framesCopied = 0;  // of those, copied into the database by now
    };
    CheckpointResult Checkpoint(CheckpointMode mode);  // throws StoreError; busy is not an error
    // How long a call waits on another connection's lock before it fails.
    void WaitWhenBusy(int milliseconds);
    // Called after each commit with the number of pages in the log. Turns
    // off the connection's own checkpoints: the one called does them.
    void OnCommit(std::function<void(int framesInLog)> hook);

private:
    SqliteStatement PrepareKept(const char* sql);

    sqlite3* db = nullptr;
    std::function<void(int)> commitHook;
    std::unordered_map<const char*, sqlite3_stmt*> statements;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back unless Commit was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteDb& db);
    ~SqliteTransaction();
    void Commit();

private:
    SqliteDb& db;
    bool done = false;
};

}  // namespace velmora::server
