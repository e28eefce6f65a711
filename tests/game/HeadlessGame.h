#pragma once
// A whole game in one test: the engine, input, both scenes and a fresh save
// folder, stepped at the headless 60 Hz. Tests drive it frame by frame.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/GlobalManager.h"
#include "app/scenes/SceneCatalogue.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "services/AdConsentManager.h"

class HeadlessGame {
public:
    explicit HeadlessGame(uint64_t seed = 7, std::string folder = {}) : eng(seed) {
        dataFolder = folder.empty() ? FreshFolder() : folder;
        engine::Application::ResetQuit();
        engine::Application::SetScreenSize(540, 960);
        engine::Application::SetPersistentDataPath(dataFolder);
        RegisterGameScenes(eng);
    }

    // Loads the loading scene; boot goes on with the frames that follow.
    void Launch() { eng.Scenes().LoadScene("Loading"); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng.Step(1.0 / 60.0);
            AnswerConsent();
        }
    }

    // A fresh save folder is a first launch, which asks for ad consent; unless
    // a test clears this, the fixture answers yes as the popup appears.
    bool answerConsent = true;

    // Steps until the condition holds; false if it never did within the limit.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }

    void AnswerConsent() {
        if (answerConsent && State() == GAMESTATE::AD_CONSENT && AdConsentManager::HasInstance())
            AdConsentManager::Instance().AnswerAtOnce(true);
    }

    GAMESTATE State() const { return GlobalManager::Instance().gameState; }

    // A save folder of its own, removed when the test binary exits: tests
    // relaunch games on one folder, so it outlives the game that made it.
    static std::string FreshFolder() {
        namespace fs = std::filesystem;
        struct MadeFolders {
            std::vector<fs::path> paths;
            ~MadeFolders() {
                std::error_code ignored;
                for (const fs::path& path : paths) fs::remove_all(path, ignored);
            }
        };
        static MadeFolders made;
        const fs::path p = fs::temp_directory_path() /
                           ("velmora-test-" + std::to_string(::getpid()) + "-" + std::to_string(made.paths.size()));
        fs::remove_all(p);
        fs::create_directories(p);
        made.paths.push_back(p);
        return p.string();
    }

    engine::Engine eng;
    engine::Input input;
    engine::TweenSystem tweens;  // before physics, as in the game's main loop
    engine::PhysicsSystem physics;
    std::string dataFolder;
};
