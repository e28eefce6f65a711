#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/net/UrlPolicy.h"

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The player's token goes to this address: https, or plain http on this
// machine only.
bool ServiceAddress(std::string_view url, std::string& error) {
    if (engine::UrlPolicy::Check(std::string(url)) == engine::HttpStatus::Ok) return true;
    error = "--service needs an https:// address (http:// only for this machine), not '" + std::string(url) + "'";
    return false;
}

}  // namespace

const char* CommandLine::Usage() {
    return "usage: velmora [options]\n"
           "  --headless             run without a window at a fixed 60 Hz step\n"
           "  --script FILE          drive the game from a script (see README)\n"
           "  --seed S               seed of the random source, for reproducible runs\n"
           "  --data-dir DIR         folder of the save file (default $XDG_DATA_HOME/velmora)\n"
           "  --frames N             stop after N frames\n"
           "  --clock UNIX_SECONDS   with --headless: the game's clock starts at this time\n"
           "  --screenshot FILE.png  write the last frame as PNG\n"
           "  --start-run            start a run at once, skipping the menus\n"
           "  --level N              set the player's level first\n"
           "  --coins N              set the wallet first\n"
           "  --autoplay             let a bot play through the touch input\n"
           "  --print-level N        print level N's record as JSON and exit\n"
           "  --print-track N        print level N's track as JSON and exit (with --seed)\n"
           "  --report               print a summary of the run at the end\n"
           "  --service URL          the online service (https://..., or http:// on this machine)\n"
           "  --help                 this text\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](auto& out) {
            std::string_view text;
            if (!value(text)) return false;
            std::remove_reference_t<decltype(*&out)> n{};
            if (!ParseNumber(text, n)) {
                error = std::string(arg) + " needs a number, not '" + std::string(text) + "'";
                return false;
            }
            out = n;
            return true;
        };
        // Levels count from 1.
        auto level = [&](int& out) {
            if (!number(out)) return false;
            if (out >= 1) return true;
            error = std::string(arg) + " needs a level of 1 or more, not " + std::to_string(out);
            return false;
        };
        std::string_view text;
        if (arg == "--headless") c.headless = true;
        else if (arg == "--start-run") c.startRun = true;
        else if (arg == "--autoplay") c.autoplay = true;
        else if (arg == "--report") c.report = true;
        else if (arg == "--help" || arg == "-h") c.help = true;
        else if (arg == "--script") { if (!value(text)) return {}; c.scriptPath = text; }
        else if (arg == "--data-dir") { if (!value(text)) return {}; c.dataDir = text; }
        else if (arg == "--screenshot") { if (!value(text)) return {}; c.screenshotPath = text; }
        else if (arg == "--service") { if (!value(text) || !ServiceAddress(text, error)) return {}; c.serviceUrl = text; }
        else if (arg == "--seed") { uint64_t n; if (!number(n)) return {}; c.seed = n; }
        else if (arg == "--frames") { int64_t n; if (!number(n)) return {}; c.frames = n; }
        else if (arg == "--clock") { int64_t n; if (!number(n)) return {}; c.clock = n; }
        else if (arg == "--level") { int n; if (!level(n)) return {}; c.level = n; }
        else if (arg == "--coins") { int n; if (!number(n)) return {}; c.coins = n; }
        else if (arg == "--print-level") { int n; if (!level(n)) return {}; c.printLevel = n; }
        else if (arg == "--print-track") { int n; if (!level(n)) return {}; c.printTrack = n; }
        else {
            error = "unknown switch '" + std::string(arg) + "'";
            return {};
        }
    }
    // A window runs on the machine's clock; only the simulated one can be set.
    if (c.clock && !c.headless) {
        error = "--clock needs --headless";
        return {};
    }
    return c;
}
