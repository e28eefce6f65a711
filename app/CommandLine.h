#pragma once
// The game's command-line switches, for players on the desktop and for
// developers: the scripted driver, level inspection and shortcuts.
#include <cstdint>
#include <optional>
#include <string>

struct CommandLine {
    bool headless = false;          // fixed 60 Hz step, no window
    std::string scriptPath;         // --script FILE: drive the game from a script
    std::optional<uint64_t> seed;   // --seed S: the random source's seed
    std::string dataDir;            // --data-dir DIR: where the save file lives
    std::optional<int64_t> frames;  // --frames N: stop after N frames
    std::optional<int64_t> clock;   // --clock UNIX_SECONDS: a headless run's start time
    std::string screenshotPath;     // --screenshot FILE.png: the last frame as PNG
    bool startRun = false;          // --start-run: play at once, skipping the menus
    std::optional<int> level;       // --level N: the player's level
    std::optional<int> coins;       // --coins N: the wallet
    bool autoplay = false;          // --autoplay: a bot plays through the touch input
    std::optional<int> printLevel;  // --print-level N
    std::optional<int> printTrack;  // --print-track N
    bool report = false;            // --report: print what happened at the end
    std::optional<bool> consent;    // --consent yes|no: answer the ad-consent question of a first launch
    std::string serviceUrl;         // --service URL: the online service (https, or http on this machine)
    bool help = false;

    // Reads argv; on a bad switch returns an empty optional and sets error.
    static std::optional<CommandLine> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
