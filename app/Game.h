#pragma once
// Sets up the engine for one launch of the game and runs it until it quits.
#include <memory>

#include "app/CommandLine.h"

// One launch, a frame at a time: the desktop loops over Frame, the browser
// calls it from its animation frames.
class GameSession {
public:
    explicit GameSession(const CommandLine& options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Builds everything and loads the first scene. False when there is
    // nothing to run (a level tool printed, or start-up failed: Finish says).
    bool Start();
    // Runs one frame; false once the game has ended (quit, a closed window,
    // the script or --frames done).
    bool Frame();
    // Screenshot, the quit's save-all, the report. Returns the exit code.
    int Finish();

private:
    struct Parts;
    CommandLine options;
    std::unique_ptr<Parts> parts;
    int exitCode = 0;
};

// Returns the process exit code: 0 on a normal end, 1 when a script's
// expectation failed, 2 on a bad script or start-up failure.
int RunGame(const CommandLine& options);
