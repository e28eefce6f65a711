#pragma once
// Runs a program with a list of arguments (never through a shell), waits for
// it and keeps what it printed on its standard output.
#include <string>
#include <vector>

namespace engine {

struct ProgramResult {
    bool started = false;
    int exitCode = -1;  // -1 when it did not start or did not exit normally
    std::string output;
};

// argv[0] is looked up on PATH unless it holds a slash.
ProgramResult RunProgram(const std::vector<std::string>& argv);

// The absolute path of a program found on PATH, or empty.
std::string FindProgramOnPath(const std::string& name);

}  // namespace engine
