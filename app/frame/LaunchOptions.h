#pragma once
// The developer shortcuts of this launch that the game's subsystems read
// (the bot takes the finger, the wallet and level are set before anything
// reads them).
#include <optional>
#include <string>

struct LaunchOptions {
    bool autoplay = false;
    std::optional<int> level;
    std::optional<int> coins;
    // The online service's address: --service, else SERVICE_URL of
    // config/velmora.conf; empty means offline (every call fails at once).
    std::string serviceUrl;
    // --consent yes|no: the answer a first launch gives the ad-consent
    // question at once, as the player's taps would (scripts and tests).
    std::optional<bool> consentAnswer;

    static LaunchOptions& Get() {
        static LaunchOptions options;
        return options;
    }
};
