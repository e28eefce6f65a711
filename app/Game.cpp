#include "app/Game.h"

#include <iostream>
#include <memory>
#include <random>

#include "app/CommandLineRun.h"
#include "app/DataFolder.h"
#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "GameSecrets.h"
#include "app/frame/LaunchOptions.h"
#include "app/driver/AutoplayBot.h"
#include "app/driver/DumpFields.h"
#include "app/driver/ScriptDriver.h"
#include "app/scenes/SceneCatalogue.h"
#include "app/LevelTools.h"
#include "data/DataManager.h"
#include "device/HelperManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/backend/Presentation.h"
#include "platform/backend/QuitSignals.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/net/HttpClient.h"
#include "platform/notify/NotificationService.h"
#include "platform/notify/SystemdNotificationService.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/UiRenderer.h"
#include "ui/SystemLinkHandler.h"

namespace {

uint64_t PickSeed(const CommandLine& options) {
    if (options.seed) return *options.seed;
    return std::random_device{}();
}

void ApplyLaunchOptions(const CommandLine& options) {
    LaunchOptions& launch = LaunchOptions::Get();
    launch.autoplay = options.autoplay;
    launch.level = options.level;
    launch.coins = options.coins;
    launch.consentAnswer = options.consent;
    launch.serviceUrl = options.serviceUrl.empty() ? GameSecrets::SERVICE_URL : options.serviceUrl;
}

// A headless run's frames are simulated time: the game's Unix clock follows
// them from the start time (--clock, else the machine's clock now), so that
// a script's waits make gifts and reminders come due as they would.
void StartGameClock(const CommandLine& options) {
    if (options.headless) HelperManager::FollowSimulatedClock(options.clock.value_or(HelperManager::WallClockNow()));
}

void PrintReport() {
    std::cout << ScriptDriver::Dump().dump() << "\n";
}

// Says on stderr why the game ended and whether the progress reached the
// save: the save-all of the quit runs once player data is loaded.
void ReportQuitSignal(int signal) {
    const bool saved = DataManager::HasInstance() && DataManager::Instance().initialized;
    std::cerr << "velmora: " << engine::QuitSignals::Name(signal)
              << " received: quit as a closed window would, "
              << (saved ? "the progress is saved" : "before the player data was loaded, so nothing was saved")
              << "\n";
}

}  // namespace

int RunGame(const CommandLine& options) {
    // The level tools print and leave before anything else starts.
    if (options.printLevel) {
        PrintLevel(*options.printLevel, PickSeed(options), std::cout);
        return 0;
    }
    if (options.printTrack) {
        PrintTrack(*options.printTrack, PickSeed(options), std::cout);
        return 0;
    }
    // Before SDL starts, so that it leaves SIGINT and SIGTERM to the loop.
    engine::QuitSignals::Install();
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
    StartGameClock(options);
    RegisterDumpFields();

    engine::Engine eng(PickSeed(options));
    engine::Input input;
    // Tweens move things before the physics looks for contacts in the same frame.
    engine::TweenSystem tweens;
    engine::PhysicsSystem physics;
    engine::Application::ResetQuit();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Application::SetIdentity(GameSecrets::GAME_BUNDLE_IDENTIFIER, "0.1.0");
    // The window and renderer come first: the scenes' cameras and canvases
    // find the renderer when they are created.
    std::string notice;
    const engine::PresentationOptions show{options.headless, !options.screenshotPath.empty()};
    std::unique_ptr<engine::Presentation> presentation = engine::Presentation::Start(eng, show, error, notice);
    if (!presentation) {
        std::cerr << "velmora: " << error << "\n";
        return 2;
    }
    if (!notice.empty()) std::cerr << "velmora: " << notice << "\n";
    engine::Backend& loop = presentation->Loop();
    // Draws the canvases over the 3D scene; it goes before the window does.
    engine::ui::UiRenderer uiRenderer(&presentation->GetRenderer());
    // Sound goes to the speakers only in a windowed, real-time run; a
    // headless run keeps its sounds timed but silent.
    engine::AudioEngine::SetDefaultOptions(engine::AudioEngineOptions{.useDevice = !options.headless});
    // Nobody is at a headless run's desktop: links, store pages and the share
    // folder are not opened (the handler still checks and records them).
    if (options.headless) SystemLinkHandler::SetLauncher({});
    // A headless run is a simulation: the service's answers come by the next frame.
    engine::HttpClient::SetAnswerByNextFrame(options.headless);
    // Reminders become the desktop's own notifications in a windowed run; a
    // headless run only keeps them in a list (the driver's dump shows it).
    if (!options.headless)
        engine::NotificationService::Use(std::make_unique<engine::SystemdNotificationService>("Velmora"));
    RegisterGameScenes(eng);
    // --autoplay: a bot's finger plays through the same pointer events.
    std::optional<AutoplayBot> bot;
    if (options.autoplay) bot.emplace();
    std::optional<CommandLineRun> commandLineRun;
    if (options.startRun) commandLineRun.emplace();
    eng.Scenes().LoadScene(GameConfig::LOADING_SCENE);

    int64_t frame = 0;
    while (!engine::Application::QuitRequested()) {
        if (options.frames && frame >= *options.frames) break;
        if (driver) {
            driver->BeforeFrame();
            if (driver->Finished()) break;
        }
        if (!loop.RunFrame()) break;
        ++frame;
    }
    int exitCode = driver ? driver->ExitCode() : 0;
    if (!options.screenshotPath.empty() && !presentation->SaveScreenshot(options.screenshotPath, error)) {
        std::cerr << "velmora: " << error << "\n";
        if (exitCode == 0) exitCode = 2;
    }
    // The end of the run is a closed window: everyone saves (once; the loop
    // has already told them if the window was closed or the game quit).
    if (!loop.Ended()) engine::Application::NotifyQuit();
    if (const int signal = engine::QuitSignals::Received()) ReportQuitSignal(signal);
    if (options.report) PrintReport();
    return exitCode;
}
