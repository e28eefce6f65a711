// Velmora: entry point of the desktop build.
#include <cstdio>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Game.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<CommandLine> options = CommandLine::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "velmora: " << error << "\n" << CommandLine::Usage();
        return 2;
    }
    if (options->help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    return RunGame(*options);
}
