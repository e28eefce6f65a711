/*
 * Reads a test service's events table through its own short-lived connection and turns the rows
 * into StoredEvent values. Each call queries afresh, so a later call can see more events. A
 * missing file, failed open or failed prepare yields an empty list rather than an error.
 */
#include "support/StoredEvents.h"

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>

namespace velmora::testing {

namespace {

std::string Column(sqlite3_stmt* row, int column) {
    const unsigned char* text = sqlite3_column_text(row, column);
    // SQL NULL arrives as a null pointer, from which a std::string must not be built.
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

std::vector<StoredEvent> StoredEvents(const ServiceUnderTest& service) {
    std::vector<StoredEvent> events;
    const std::string path = service.DataDir() + "/data/velmora-service.sqlite";
    if (!std::filesystem::exists(path)) return events;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to free.
        sqlite3_close(db);
        return events;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* query = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, params, client_time, session FROM events ORDER BY id", -1, &query,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(query) == SQLITE_ROW) {
            StoredEvent event{Column(query, 0), {}, sqlite3_column_int64(query, 2), Column(query, 3)};
            // With exceptions off, malformed JSON gives a discarded value, which fails is_object
            // and leaves params empty.
            const nlohmann::json params = nlohmann::json::parse(Column(query, 1), nullptr, false);
            if (params.is_object())
                for (const auto& [key, value] : params.items())
                    if (value.is_string()) event.params[key] = value.get<std::string>();
            events.push_back(std::move(event));
        }
    }
    // The statement goes first: sqlite3_close refuses while one is open.
    sqlite3_finalize(query);
    sqlite3_close(db);
    return events;
}

std::vector<std::string> StoredEventNames(const ServiceUnderTest& service) {
    std::vector<std::string> names;
    for (const StoredEvent& event : StoredEvents(service)) names.push_back(event.name);
    return names;
}

}  // namespace velmora::testing
