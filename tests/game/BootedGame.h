#pragma once
// A headless game booted into the main scene with its pools built, for
// tests of the run: the run controller, the pools and the ball are live.
#include <filesystem>
#include <string>

#include "HeadlessGame.h"
#include "app/frame/LaunchOptions.h"
#include "app/frame/Manager.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"

class BootedGame {
public:
    explicit BootedGame(uint64_t seed = 7, std::string folder = {}) : game(seed, std::move(folder)) {
        LaunchOptions::Get() = LaunchOptions{};
        game.Launch();
        booted = game.StepUntil([] {
            return Manager::HasInstance() && Manager::Instance().allLocalManagersInitialized &&
                   PoolManager::Instance().PoolsBuilt();
        });
    }
    ~BootedGame() {
        LaunchOptions::Get() = LaunchOptions{};
        std::error_code ignored;
        if (removeFolder) std::filesystem::remove_all(game.dataFolder, ignored);
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    GameManager& Run() { return GameManager::Instance(); }
    PoolManager& Pools() { return PoolManager::Instance(); }
    void Step(int frames = 1) { game.Step(frames); }
    void StepSeconds(float seconds) { game.Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    HeadlessGame game;
    bool booted = false;
    bool removeFolder = true;
};
