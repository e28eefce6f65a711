/*
 * Reads the command line in one pass from left to right into a ServerOptions, checking each
 * number, rate and origin where its switch is matched. Rules that join several switches are
 * checked after the pass, so the order of the switches does not matter to them. The first failure
 * puts a message in error and returns none, which drops whatever was filled in so far. When a
 * switch is repeated, the later value replaces the earlier.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace velmora::server {

namespace {

// The whole text must be the number: "80x" stops at the x and fails, and so do an empty text, a
// leading space and a leading plus.
template <typename Number>
bool ReadNumber(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The last second of the year 9999: the clock's days and weeks stay dates.
constexpr int64_t kLatestClock = 253402300799;

// from_chars also reads "inf" and "nan" into a double, so being above zero is not enough.
bool IsRate(double value) { return std::isfinite(value) && value > 0; }

// scheme://host[:port] with nothing after it, as a browser sends it.
bool IsOrigin(std::string_view text) {
    const size_t scheme = text.find("://");
    if (scheme == std::string_view::npos || (text.substr(0, scheme) != "http" && text.substr(0, scheme) != "https"))
        return false;
    const std::string_view rest = text.substr(scheme + 3);
    if (rest.empty()) return false;
    // Lets through printable ASCII without the four listed characters, so a trailing slash or a
    // wildcard fails the whole origin.
    for (const char c : rest)
        if (c == '/' || c == '?' || c == '#' || c == '*' || static_cast<unsigned char>(c) <= ' ' ||
            static_cast<unsigned char>(c) >= 127)
            return false;
    return true;
}

}  // namespace

const char* ServerOptions::Usage() {
    return "usage: velmora-server --data-dir DIR [--bind 127.0.0.1] [--port N] [--port-file FILE]\n"
           "                      [--redis HOST:PORT] [--catalogue DIR] [--cert FILE --key FILE]\n"
           "                      [--threads N] [--queue-wait MS] [--address-rate N] [--player-rate N] [--clock UNIX_SECONDS]\n"
           "                      [--allow-origin ORIGIN] [--quiet]\n"
           "       velmora-server report [--since DAYS] (--data-dir DIR | --redis HOST:PORT)\n";
}

std::optional<ServerOptions> ServerOptions::Parse(int argc, char** argv, std::string& error) {
    ServerOptions options;
    int i = 1;
    // The command is recognised as the first argument only; the switches then start one place
    // later.
    if (argc > 1 && std::string_view(argv[1]) == "report") {
        options.report = true;
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help" || name == "-h") {
            options.help = true;
            continue;
        }
        if (name == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        const std::string value = argv[++i];
        bool ok = true;
        // --clock fills the optional before its range is checked, which is harmless because a bad
        // value drops all options. --allow-origin assigns after IsOrigin has passed, and --since
        // fails unless the report command came first.
        if (name == "--data-dir") options.dataDir = value;
        else if (name == "--bind") options.bind = value;
        else if (name == "--port") ok = ReadNumber(value, options.port) && options.port >= 0 && options.port < 65536;
        else if (name == "--port-file") options.portFile = value;
        else if (name == "--redis") options.redis = value;
        else if (name == "--catalogue") options.catalogue = value;
        else if (name == "--cert") options.cert = value;
        else if (name == "--key") options.key = value;
        else if (name == "--threads") ok = ReadNumber(value, options.threads) && options.threads >= 1 && options.threads <= 512;
        else if (name == "--queue-wait") ok = ReadNumber(value, options.queueWaitMs) && options.queueWaitMs >= 0 && options.queueWaitMs <= 60000;
        else if (name == "--address-rate") ok = ReadNumber(value, options.addressRate) && IsRate(options.addressRate);
        else if (name == "--player-rate") ok = ReadNumber(value, options.playerRate) && IsRate(options.playerRate);
        else if (name == "--clock")
            ok = ReadNumber(value, options.clock.emplace()) && *options.clock >= 0 && *options.clock <= kLatestClock;
        else if (name == "--allow-origin") ok = IsOrigin(value) && (options.allowOrigin = value, true);
        else if (name == "--since") ok = options.report && ReadNumber(value, options.reportDays) && options.reportDays >= 0;
        else {
            error = "unknown switch " + std::string(name);
            return std::nullopt;
        }
        if (!ok) {
            error = "bad value for " + std::string(name) + ": " + value;
            return std::nullopt;
        }
    }
    // Comes before the checks below, so --help works without a data directory.
    if (options.help) return options;
    if (options.dataDir.empty() && options.redis.empty()) {
        error = "--data-dir DIR is needed (or --redis HOST:PORT)";
        return std::nullopt;
    }
    // Redis alone is enough for a report, but serving needs the directory even when --redis is
    // given.
    if (!options.report && options.dataDir.empty()) {
        error = "--data-dir DIR is needed";
        return std::nullopt;
    }
    if (options.cert.empty() != options.key.empty()) {
        error = "--cert and --key go together";
        return std::nullopt;
    }
    return options;
}

}  // namespace velmora::server
