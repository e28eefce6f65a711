/*
 * Turns argv into a CommandLine in one pass from left to right and stops at the first argument it
 * cannot accept. A switch with a value fetches it through the value helper; numbers then pass
 * ParseNumber and a range check, and the service address passes ServiceAddress. Failures share one
 * route: error is filled in and an empty optional goes back, so the caller gets no half-read
 * options. A rule that ties two switches together waits until the loop is over, because they may
 * come in either order.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "app/frame/GameConfig.h"
#include "app/Quoted.h"

#include "platform/net/UrlPolicy.h"

namespace {

// from_chars skips no spaces and stops at the first character that does not fit, so the end check
// turns away "12x" although 12 was read. Empty text, a value too large for T and a minus sign with
// an unsigned T come back as error codes.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The player's token goes to this address: https, or plain http on this
// machine only.
bool ServiceAddress(std::string_view url, std::string& error) {
    // Whatever the policy objects to, the player reads the same message with the address quoted.
    if (engine::UrlPolicy::Check(std::string(url)) == engine::HttpStatus::Ok) return true;
    error = "--service needs an https:// address (http:// only for this machine), not " + Quoted(url);
    return false;
}

// What the switches accept. A level beyond the stored bound could not be
// kept nor shown with the next one beside it; a wallet beyond a billion
// would leave no room to add coins to it.
constexpr int64_t kMinLevel = 1;
constexpr int64_t kMaxLevel = GameConfig::kMaxPlayerLevel;
// Leaves 1'147'483'647 of headroom in a 32-bit int.
constexpr int64_t kMaxCoins = 1'000'000'000;
// No bound beyond the type's own: with this as the upper limit, the range check turns away only
// negative counts.
constexpr int64_t kMaxFrames = std::numeric_limits<int64_t>::max();
// The last second of the year 9999: the clock can run on from there for
// longer than any run lasts without its seconds overflowing.
constexpr int64_t kMaxClockSeconds = 253'402'300'799;

}  // namespace

// One literal that lives as long as the program, so the caller frees nothing. It is kept in step
// with the switches in Parse by hand.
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
           "  --consent yes|no       answer the ad-consent question of a first launch at once\n"
           "  --help                 this text\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine c;
    // Index 0 is the program's name. The value helper moves i on too: in "--frames 10 --report"
    // the 10 is consumed at index 2 and the loop goes on at 3.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A switch's value; an empty one is refused, since it would quietly
        // mean "not given" (an empty --data-dir is the player's real folder).
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            // The next argument is taken whatever it looks like, so "--script --report" names a
            // script file called "--report".
            out = argv[++i];
            if (!out.empty()) return true;
            error = std::string(arg) + " needs a value, not an empty one";
            return false;
        };
        auto number = [&](auto& out, auto low, auto high) {
            std::string_view text;
            if (!value(text)) return false;
            // Gives n the type of the caller's variable, so the parse is already limited to what
            // that can hold: int for --level, uint64_t for --seed.
            std::remove_reference_t<decltype(*&out)> n{};
            if (!ParseNumber(text, n)) {
                error = std::string(arg) + " needs a whole number, not " + Quoted(text);
                return false;
            }
            // The bounds may differ from n in width and sign, as when --seed compares a uint64_t
            // with the int 0. These helpers compare the true values, where a plain < could first
            // turn a negative number into a huge unsigned one.
            if (std::cmp_less(n, low) || std::cmp_greater(n, high)) {
                error = std::string(arg) + " needs a number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not " + Quoted(text);
                return false;
            }
            out = n;
            return true;
        };
        std::string_view text;
        // A repeated switch overwrites the earlier one: "--level 3 --level 7" leaves 7.
        if (arg == "--headless") c.headless = true;
        else if (arg == "--start-run") c.startRun = true;
        else if (arg == "--autoplay") c.autoplay = true;
        else if (arg == "--report") c.report = true;
        else if (arg == "--help" || arg == "-h") c.help = true;
        else if (arg == "--script") { if (!value(text)) return {}; c.scriptPath = text; }
        else if (arg == "--data-dir") { if (!value(text)) return {}; c.dataDir = text; }
        else if (arg == "--screenshot") { if (!value(text)) return {}; c.screenshotPath = text; }
        else if (arg == "--service") { if (!value(text) || !ServiceAddress(text, error)) return {}; c.serviceUrl = text; }
        else if (arg == "--consent") {
            if (!value(text)) return {};
            if (text != "yes" && text != "no") {
                error = "--consent needs yes or no, not " + Quoted(text);
                return {};
            }
            // Three outcomes stay apart: true, false, and an empty optional when the switch was
            // not given.
            c.consent = text == "yes";
        }
        else if (arg == "--seed") { uint64_t n; if (!number(n, 0, std::numeric_limits<uint64_t>::max())) return {}; c.seed = n; }
        else if (arg == "--frames") { int64_t n; if (!number(n, 0, kMaxFrames)) return {}; c.frames = n; }
        else if (arg == "--clock") { int64_t n; if (!number(n, 0, kMaxClockSeconds)) return {}; c.clock = n; }
        else if (arg == "--level") { int n; if (!number(n, kMinLevel, kMaxLevel)) return {}; c.level = n; }
        else if (arg == "--coins") { int n; if (!number(n, 0, kMaxCoins)) return {}; c.coins = n; }
        else if (arg == "--print-level") { int n; if (!number(n, kMinLevel, kMaxLevel)) return {}; c.printLevel = n; }
        else if (arg == "--print-track") { int n; if (!number(n, kMinLevel, kMaxLevel)) return {}; c.printTrack = n; }
        else {
            // A stray value without its switch ends up here, and so does the joined form
            // "--frames=10".
            error = "unknown switch " + Quoted(arg);
            return {};
        }
    }
    // A window runs on the machine's clock; only the simulated one can be set.
    if (c.clock && !c.headless) {
        // The test asks whether a clock was given, not what it holds, so "--clock 0" counts as
        // well.
        error = "--clock needs --headless";
        return {};
    }
    // A --help does not cut the pass short: "--help --bogus" is still an error.
    return c;
}
