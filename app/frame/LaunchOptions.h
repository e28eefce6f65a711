#pragma once
// The developer shortcuts of this launch that the game's subsystems read
// (the bot takes the finger, the wallet and level are set before anything
// reads them).
#include <optional>

struct LaunchOptions {
    bool autoplay = false;
    std::optional<int> level;
    std::optional<int> coins;

    static LaunchOptions& Get() {
        static LaunchOptions options;
        return options;
    }
};
