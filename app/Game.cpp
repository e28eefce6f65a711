#include "app/Game.h"

#include <iostream>
#include <memory>
#include <random>

#include "app/DataFolder.h"
#include "app/GameConfig.h"
#include "app/GlobalManager.h"
#include "app/LaunchOptions.h"
#include "app/driver/ScriptDriver.h"
#include "app/scenes/SceneCatalogue.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace {

constexpr double kHeadlessStepSeconds = 1.0 / 60.0;

uint64_t PickSeed(const CommandLine& options) {
    if (options.seed) return *options.seed;
    return std::random_device{}();
}

void ApplyLaunchOptions(const CommandLine& options) {
    LaunchOptions& launch = LaunchOptions::Get();
    launch.startRun = options.startRun;
    launch.autoplay = options.autoplay;
    launch.level = options.level;
    launch.coins = options.coins;
}

void PrintReport() {
    std::cout << ScriptDriver::Dump().dump() << "\n";
}

}  // namespace

int RunGame(const CommandLine& options) {
    std::string error;
    const std::string dataFolder = PrepareDataFolder(options.dataDir, error);
    if (dataFolder.empty()) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    std::optional<ScriptDriver> driver;
    if (!options.scriptPath.empty()) {
        std::optional<Script> script = Script::Load(options.scriptPath, error);
        if (!script) {
            std::cerr << error << "\n";
            return 2;
        }
        driver.emplace(std::move(*script));
    }
    ApplyLaunchOptions(options);

    engine::Engine eng(PickSeed(options));
    engine::Input input;
    engine::Application::ResetQuit();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Application::SetIdentity(GameSecrets::GAME_BUNDLE_IDENTIFIER, "0.1.0");
    RegisterGameScenes(eng);
    eng.Scenes().LoadScene(GameConfig::LOADING_SCENE);

    int64_t frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (driver) {
            driver->BeforeFrame();
            if (driver->Finished()) break;
        }
        eng.Step(kHeadlessStepSeconds);
        ++frame;
    }
    // The end of the run is a closed window: everyone saves.
    engine::Application::NotifyQuit();
    if (options.report) PrintReport();
    return driver ? driver->ExitCode() : 0;
}
