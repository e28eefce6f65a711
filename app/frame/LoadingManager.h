#pragma once
// Runs the loading screen: once every global manager is ready it loads the
// main scene behind a progress bar, fades to the transition colour, hands
// over to the main scene and unloads the loading scene.
//
// The manager keeps what the screen shows (bar width, label, overlay); the
// loading scene's widgets draw it, play its ticks and tell it when their
// canvas is measured, through a LoadingScreenView. So the manager needs
// neither the audio nor the menus, and every folder may listen to it.
#include <memory>
#include <string>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/SceneManager.h"

class LoadingManager;

class LoadingScreenView {
public:
    virtual ~LoadingScreenView() = default;
    virtual void Show(const LoadingManager& loading) = 0;
    // The tick rises with the progress; the chime marks the end.
    virtual void PlayLoadingTick(float pitch) = 0;
    virtual void PlayLoadingComplete() = 0;
};

class LoadingManager : public GenericSingleton<LoadingManager> {
public:
    static engine::Event<> OnLoadingSceneCompleted;

    static constexpr float progressBarMax = 385.0f;  // canvas units
    static constexpr float timeOverlayFadeSeconds = 0.5f;
    static constexpr int loadingPriority = 20;
    static constexpr int unloadingPriority = 100;

    std::string sceneToLoad;
    engine::Scene* nextScene = nullptr;
    bool managersLoaded = false;

    // What the screen shows.
    float progressBarWidth = 1.0f;
    std::string progressLabel = "0%";
    bool overlayVisible = false;
    engine::Color overlayColor{0.0f};
    bool canvasInputEnabled = true;
    LoadingScreenView* view = nullptr;

    void Init() override;
    // The loading canvas has been measured: the screen can be shown, and
    // the wait for the global managers starts (once).
    void CanvasConfigured();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    void Refresh();
    void PlayLoadingTick(float pitch);
    void PlayLoadingComplete();
    engine::Routine WaitForManagers();
    engine::Routine LoadMainScene();
    engine::Routine FadeOverlay();
    engine::Routine UnloadLoadingScene();

    int lastShownPercent = 0;
    bool waitingStarted = false;
    bool listeningToCanvas = true;
};
