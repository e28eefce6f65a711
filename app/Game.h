#pragma once
// Sets up the engine for one launch of the game and runs it until it quits.
#include "app/CommandLine.h"

// Returns the process exit code: 0 on a normal end, 1 when a script's
// expectation failed, 2 on a bad script or start-up failure.
int RunGame(const CommandLine& options);
