// Velmora: entry point of the desktop build.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        // One line: what was wrong, and where the switches are listed.
        std::cerr << "velmora: " << error << " (velmora --help lists the switches)\n";
        return 2;
    }
    if (options->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return RunGame(*options);
}
