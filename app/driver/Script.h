#pragma once
// A driver script: one command per line, '#' starts a comment.
//   wait SECONDS | frames N | tap X Y | press X Y | move X Y | release
//   drag X0 Y0 X1 Y1 SECONDS | key back | background | foreground | quit
//   expect state NAME | dump | click NAME | resize WIDTH HEIGHT | settle
// Coordinates are screen pixels from the top-left corner.
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, KeyBack, Background, Foreground, Quit,
                      ExpectState, Dump, Click, Resize, Settle };
    Kind kind;
    int line = 0;
    std::vector<float> numbers;  // coordinates, seconds or frame counts
    std::string word;            // the state or button name
};

struct Script {
    // Limits of a script file: far above any real script, low enough that
    // a wrong path (a device, a huge log) is refused at once.
    static constexpr size_t kMaxBytes = 1 << 20;
    static constexpr size_t kMaxLineBytes = 4096;
    // The longest wait or drag, in seconds (over eleven days: a script that
    // waits for a signal), and the most frames one command waits, the same
    // time at 60 frames a second. Both stay well inside a frame counter.
    static constexpr float kMaxSeconds = 1'000'000.0f;
    static constexpr float kMaxFrames = kMaxSeconds * 60.0f;
    // Screen coordinates lie between 0 and this many pixels.
    static constexpr float kMaxCoordinatePixels = 100000.0f;

    std::string path;
    std::vector<ScriptCommand> commands;

    // Reads and checks the whole file before anything runs. On a fault,
    // error holds "FILE:LINE: reason" ("FILE: reason" for the file as a
    // whole: not a regular file, too large). Numbers out of range are faults.
    static std::optional<Script> Load(const std::string& path, std::string& error);
    static std::optional<Script> Parse(const std::string& path, const std::string& text, std::string& error);
};
