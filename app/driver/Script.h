#pragma once
// A driver script: one command per line, '#' starts a comment.
//   wait SECONDS | frames N | tap X Y | press X Y | move X Y | release
//   drag X0 Y0 X1 Y1 SECONDS | key back | background | foreground | quit
//   expect state NAME | dump | click NAME | resize WIDTH HEIGHT
// Coordinates are screen pixels from the top-left corner.
#include <optional>
#include <string>
#include <vector>

struct ScriptCommand {
    enum class Kind { Wait, Frames, Tap, Press, Move, Release, Drag, KeyBack, Background, Foreground, Quit,
                      ExpectState, Dump, Click, Resize };
    Kind kind;
    int line = 0;
    std::vector<float> numbers;  // coordinates, seconds or frame counts
    std::string word;            // the state or button name
};

struct Script {
    std::string path;
    std::vector<ScriptCommand> commands;

    // Reads and checks the whole file before anything runs. On a fault,
    // error holds "FILE:LINE: reason".
    static std::optional<Script> Load(const std::string& path, std::string& error);
    static std::optional<Script> Parse(const std::string& path, const std::string& text, std::string& error);
};
