#pragma once
// The developer shortcuts of this launch, read by the subsystems they
// concern (the run controller starts a run at once, the bot takes the
// finger, the wallet and level are set before anything reads them).
#include <optional>

struct LaunchOptions {
    bool startRun = false;
    bool autoplay = false;
    std::optional<int> level;
    std::optional<int> coins;

    static LaunchOptions& Get() {
        static LaunchOptions options;
        return options;
    }
};
