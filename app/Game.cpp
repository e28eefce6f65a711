#include "app/Game.h"

#include <iostream>
#include <memory>
#include <optional>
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
#ifndef __EMSCRIPTEN__
#include "platform/notify/SystemdNotificationService.h"
#endif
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

// The desktop's own reminders, where it has them.
void UseDesktopNotifications() {
#ifndef __EMSCRIPTEN__
    engine::NotificationService::Use(std::make_unique<engine::SystemdNotificationService>("Velmora"));
#endif
}

}  // namespace

// Everything one launch keeps alive, in the order it is built (and torn
// down in reverse).
struct GameSession::Parts {
    explicit Parts(uint64_t seed) : eng(seed) {}
    std::optional<ScriptDriver> driver;
    engine::Engine eng;
    engine::Input input;
    // Tweens move things before the physics looks for contacts in the same frame.
    engine::TweenSystem tweens;
    engine::PhysicsSystem physics;
    std::unique_ptr<engine::Presentation> presentation;
    std::unique_ptr<engine::ui::UiRenderer> uiRenderer;
    std::optional<AutoplayBot> bot;
    std::optional<CommandLineRun> commandLineRun;
    int64_t frame = 0;
};

GameSession::GameSession(const CommandLine& options) : options(options) {}
GameSession::~GameSession() = default;

bool GameSession::Start() {
    // The level tools print and leave before anything else starts.
    if (options.printLevel) {
        PrintLevel(*options.printLevel, PickSeed(options), std::cout);
        return false;
    }
    if (options.printTrack) {
        PrintTrack(*options.printTrack, PickSeed(options), std::cout);
        return false;
    }
    // Before SDL starts, so that it leaves SIGINT and SIGTERM to the loop.
    engine::QuitSignals::Install();
    std::string error;
    const std::string dataFolder = PrepareDataFolder(options.dataDir, error);
    if (dataFolder.empty()) {
        std::cerr << "velmora: " << error << "\n";
        exitCode = 2;
        return false;
    }
    std::optional<ScriptDriver> driver;
    if (!options.scriptPath.empty()) {
        std::optional<Script> script = Script::Load(options.scriptPath, error);
        if (!script) {
            std::cerr << error << "\n";
            exitCode = 2;
            return false;
        }
        driver.emplace(std::move(*script));
    }
    ApplyLaunchOptions(options);
    StartGameClock(options);
    RegisterDumpFields();

    parts = std::make_unique<Parts>(PickSeed(options));
    parts->driver = std::move(driver);
    engine::Application::ResetQuit();
    engine::Application::SetPersistentDataPath(dataFolder);
    engine::Application::SetIdentity(GameSecrets::GAME_BUNDLE_IDENTIFIER, "0.1.0");
    // The window and renderer come first: the scenes' cameras and canvases
    // find the renderer when they are created.
    std::string notice;
    engine::PresentationOptions show;
    show.headless = options.headless;
    show.pictures = !options.screenshotPath.empty();
    // A window's launch loads its shader programs as the driver stored them
    // the last time instead of compiling them (the first compile alone
    // costs the start about 7 ms); headless picture runs compile as before.
    if (const std::string cache = CacheFolder(); !options.headless && !cache.empty())
        show.programCacheFolder = cache + "/programs";
    parts->presentation = engine::Presentation::Start(parts->eng, show, error, notice);
    if (!parts->presentation) {
        std::cerr << "velmora: " << error << "\n";
        exitCode = 2;
        return false;
    }
    if (!notice.empty()) std::cerr << "velmora: " << notice << "\n";
    // Draws the canvases over the 3D scene; it goes before the window does.
    parts->uiRenderer = std::make_unique<engine::ui::UiRenderer>(&parts->presentation->GetRenderer());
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
    if (!options.headless) UseDesktopNotifications();
    RegisterGameScenes(parts->eng);
    // --autoplay: a bot's finger plays through the same pointer events.
    if (options.autoplay) parts->bot.emplace();
    if (options.startRun) parts->commandLineRun.emplace();
    parts->eng.Scenes().LoadScene(GameConfig::LOADING_SCENE);
    return true;
}

bool GameSession::Frame() {
    if (engine::Application::QuitRequested()) return false;
    if (options.frames && parts->frame >= *options.frames) return false;
    if (parts->driver) {
        parts->driver->BeforeFrame();
        if (parts->driver->Finished()) return false;
    }
    if (!parts->presentation->Loop().RunFrame()) return false;
    ++parts->frame;
    return true;
}

int GameSession::Finish() {
    if (!parts || !parts->presentation) return exitCode;
    std::string error;
    exitCode = parts->driver ? parts->driver->ExitCode() : 0;
    if (!options.screenshotPath.empty() && !parts->presentation->SaveScreenshot(options.screenshotPath, error)) {
        std::cerr << "velmora: " << error << "\n";
        if (exitCode == 0) exitCode = 2;
    }
    // The end of the run is a closed window: everyone saves (once; the loop
    // has already told them if the window was closed or the game quit).
    if (!parts->presentation->Loop().Ended()) engine::Application::NotifyQuit();
    if (const int signal = engine::QuitSignals::Received()) ReportQuitSignal(signal);
    if (options.report) PrintReport();
    return exitCode;
}

int RunGame(const CommandLine& options) {
    GameSession session(options);
    if (!session.Start()) return session.Finish();
    while (session.Frame()) {
    }
    return session.Finish();
}
