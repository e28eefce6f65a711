#pragma once
// One SQLite connection with its prepared statements kept for reuse. Every
// value goes in through a bound parameter; no SQL is ever built from input.
#include <sqlite3.h>

#include <cstdint>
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

private:
    SqliteStatement PrepareKept(const char* sql);

    sqlite3* db = nullptr;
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
