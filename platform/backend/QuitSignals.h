#pragma once
// SIGINT (Ctrl-C) and SIGTERM (a service manager, `kill`) ask the game to
// quit the way closing its window does: the loop ends at the next frame and
// the quit event runs, so everyone saves. Both loops, windowed and headless,
// look at it. The handler only notes the signal; a second one of either kind
// ends the process at once, for a game that no longer answers.
namespace engine {

class QuitSignals {
public:
    // Takes over both signals. Must run before SDL starts, which then leaves
    // them to us instead of installing its own.
    static void Install();
    // The first signal received, or 0.
    static int Received();
    // "SIGINT", "SIGTERM", or "a signal".
    static const char* Name(int signal);
};

}  // namespace engine
