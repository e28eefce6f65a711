/*
 * Turns the command line and the environment into folder paths; the save folder is created on the
 * spot, the cache folder is only named.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string PrepareDataFolder(const std::string& overridePath, std::string& error) {
    namespace fs = std::filesystem;
    fs::path folder;
    if (!overridePath.empty()) {
        // Taken as given: no "velmora" is appended, unlike the XDG and HOME cases.
        folder = overridePath;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = fs::path(xdg) / "velmora";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = fs::path(home) / ".local" / "share" / "velmora";
    } else {
        folder = fs::current_path() / "velmora-data";
    }
    // Creating a folder that already exists returns false without an error, so ec is tested, not
    // the result.
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the save folder " + folder.string() + ": " + ec.message();
        return {};
    }
    return fs::absolute(folder, ec).string();
}

std::string CacheFolder() {
    namespace fs = std::filesystem;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return (fs::path(xdg) / "velmora").string();
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".cache" / "velmora").string();
    return {};
}
