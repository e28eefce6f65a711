/*
 * Wraps one SQLite connection: statements are prepared once, lent out as SqliteStatement objects
 * and reset when those end. Failures surface as StoreError, except where a destructor has to
 * swallow them. The connection is opened without SQLite's own mutex, so its users must see to it
 * that one thread at a time works with it. A transaction must end before its connection is handed
 * on.
 */
#include "server/SqliteDb.h"

#include <mutex>

#include "server/Store.h"

namespace velmora::server {

namespace {
constexpr int kBusyTimeoutMs = 5000;

// SQLite's memory statistics put one process-wide lock around every
// allocation, which the server's threads would queue on. Once, before the
// first connection.
void ConfigureSqliteOnce() {
    // sqlite3_config is refused once the library is initialised, which opening a connection does.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError("sqlite: " + what + ": " + sqlite3_errmsg(db));
}
}  // namespace

SqliteStatement::~SqliteStatement() {
    // The same prepared statement serves the next Prepare of its literal, so neither its position
    // nor its old values may stay. A failure reported here was already thrown by Step.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
}

SqliteStatement& SqliteStatement::Bind(int index, const std::string& value) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary string may be bound.
    if (sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
        Fail(db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, int64_t value) {
    if (sqlite3_bind_int64(statement, index, value) != SQLITE_OK) Fail(db, "bind");
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value) {
    if (sqlite3_bind_double(statement, index, value) != SQLITE_OK) Fail(db, "bind");
    return *this;
}

bool SqliteStatement::Step() {
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW) return true;
    if (result == SQLITE_DONE) return false;
    Fail(db, "step");
}

void SqliteStatement::Run() {
    while (Step()) {
    }
}

std::string SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // An SQL NULL comes back as a null pointer and becomes an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

SqliteDb::SqliteDb(const std::string& path) {
    ConfigureSqliteOnce();
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a handle that holds the message and must be closed;
        // the destructor does not run when the constructor throws.
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("sqlite: open " + path + ": " + message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Pages are read with plain reads, not from a mapping of the file: a
    // connection that finds the log changed since its last read (after any
    // write elsewhere) unmaps the whole file and faults every page in again,
    // which cost more than the reads.
    Execute("PRAGMA mmap_size = 0");
}

SqliteDb::~SqliteDb() {
    // sqlite3_close refuses to close while prepared statements remain.
    for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
}

SqliteStatement SqliteDb::PrepareKept(const char* sql) {
    auto found = statements.find(sql);
    if (found == statements.end()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            Fail(db, "prepare");
        found = statements.emplace(sql, statement).first;
    }
    // Two live SqliteStatements from one literal would share a cursor and bindings; let the first
    // end before preparing it again.
    return SqliteStatement(db, found->second);
}

void SqliteDb::Execute(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw StoreError("sqlite: " + message);
    }
}

SqliteDb::CheckpointResult SqliteDb::Checkpoint(CheckpointMode mode) {
    CheckpointResult done;
    const int result = sqlite3_wal_checkpoint_v2(
        db, nullptr, mode == CheckpointMode::Restart ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE,
        &done.framesInLog, &done.framesCopied);
    if (result != SQLITE_OK && result != SQLITE_BUSY) Fail(db, "checkpoint");
    return done;
}

void SqliteDb::OnCommit(std::function<void(int framesInLog)> hook) {
    commitHook = std::move(hook);
    sqlite3_wal_hook(
        db,
        [](void* self, sqlite3*, const char*, int frames) {
            static_cast<SqliteDb*>(self)->commitHook(frames);
            // Any other code would come back as an error from the commit that has already
            // happened.
            return SQLITE_OK;
        },
        this);
}

void SqliteDb::WaitWhenBusy(int milliseconds) { sqlite3_busy_timeout(db, milliseconds); }

// Takes the write lock at once, so waiting for another writer happens here and not halfway through
// the transaction.
SqliteTransaction::SqliteTransaction(SqliteDb& db) : db(db) { db.Prepare("BEGIN IMMEDIATE").Run(); }

SqliteTransaction::~SqliteTransaction() {
    if (done) return;
    try {
        db.Prepare("ROLLBACK").Run();
    } catch (const StoreError&) {
        // The connection rolls back by itself when the statement failed.
    }
}

void SqliteTransaction::Commit() {
    db.Prepare("COMMIT").Run();
    // Stays false when COMMIT throws, so the destructor still tries to roll back.
    done = true;
}

}  // namespace velmora::server
