#pragma once
// The game as `velmora --headless` runs it: the engine's systems, the
// renderer in its culling-only mode (the view notices the recycler needs
// come from there) and the UI renderer, booted into the main scene with
// its pools built. Frames run at the headless 60 Hz step.
#include <cstdint>

#include "app/frame/LaunchOptions.h"
#include "app/frame/Manager.h"
#include "bench/LiveGame.h"
#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiRenderer.h"
#include "tests/game/HeadlessGame.h"

namespace bench {

class HeadlessRun : public LiveGame {
public:
    explicit HeadlessRun(uint64_t seed) : game(seed) {
        LaunchOptions::Get() = LaunchOptions{};
        game.Launch();
        booted = game.StepUntil([] {
            return Manager::HasInstance() && Manager::Instance().allLocalManagersInitialized &&
                   PoolManager::Instance().PoolsBuilt();
        });
    }
    ~HeadlessRun() override {
        std::error_code ignored;
        std::filesystem::remove_all(game.dataFolder, ignored);
    }

    GameManager& Run() { return GameManager::Instance(); }
    void Step(int frames = 1) { game.Step(frames); }

    HeadlessGame game;
    engine::Renderer renderer{game.eng, engine::Renderer::Mode::CullOnly};
    engine::ui::UiRenderer uiRenderer{&renderer};
    bool booted = false;
};

}  // namespace bench
