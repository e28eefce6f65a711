/*
 * Takes the game from the measured loading canvas to the running main scene in a chain of
 * routines. CanvasConfigured starts WaitForManagers, which waits for managersLoaded and starts
 * LoadMainScene; that one drives the bar, waits for FadeOverlay, switches the active scene and
 * starts UnloadLoadingScene. What the screen shows sits in public fields, and Refresh must follow
 * a change to them for the view to draw it.
 */
#include "app/frame/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/tween/Ease.h"

engine::Event<> LoadingManager::OnLoadingSceneCompleted;

void LoadingManager::Init() {
    overlayVisible = false;
    progressBarWidth = 1.0f;
    progressLabel = "0%";
    sceneToLoad = GameConfig::MAIN_SCENE;
    Refresh();
}

void LoadingManager::OnEnable() {
    GlobalManager::OnGlobalManagersInitialized.Attach(this, [this] { managersLoaded = true; });
}

void LoadingManager::CanvasConfigured() {
    if (!listeningToCanvas) return;
    if (!waitingStarted) {
        waitingStarted = true;
        StartRoutine(WaitForManagers(), "wait for global managers");
    }
    // This flag is in GlobalManager's list too, so boot can't finish before the canvas has been
    // measured.
    initialized = true;
}

void LoadingManager::OnDisable() { Unsubscribe(); }

void LoadingManager::Unsubscribe() {
    GlobalManager::OnGlobalManagersInitialized.Detach(this);
    listeningToCanvas = false;
}

void LoadingManager::PlayLoadingTick(float pitch) {
    if (view) view->PlayLoadingTick(pitch);
}

void LoadingManager::PlayLoadingComplete() {
    if (view) view->PlayLoadingComplete();
}

void LoadingManager::Refresh() {
    if (view) view->Show(*this);
}

engine::Routine LoadingManager::WaitForManagers() {
    co_await engine::NextFrame();
    while (!managersLoaded) co_await engine::NextFrame();
    StartRoutine(LoadMainScene(), "load main scene");
}

engine::Routine LoadingManager::LoadMainScene() {
    canvasInputEnabled = false;
    // From here on a late canvas report returns at once in CanvasConfigured.
    Unsubscribe();
    Refresh();

    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    std::shared_ptr<engine::AsyncOperation> load = scenes.LoadSceneAsync(sceneToLoad);
    if (!load) co_return;
    // Activation is held back while the bar runs; the loop below releases it once progress reaches
    // 0.9.
    load->allowSceneActivation = false;
    load->priority = loadingPriority;

    for (bool complete = false; !complete;) {
        const float p = load->progress;
        // Rounded up: progress 0.253 shows 26%, a bar about 97 units wide and a tick at pitch
        // 0.753. A jump of several percent in one frame gives a single tick.
        const int percent = static_cast<int>(std::ceil(p * 100.0f));
        if (percent > lastShownPercent) {
            lastShownPercent = percent;
            PlayLoadingTick(p + 0.5f);
        }
        progressBarWidth = p * progressBarMax;
        progressLabel = std::to_string(percent) + "%";
        Refresh();
        if (p >= 0.9f) {
            complete = true;
            load->allowSceneActivation = true;
        } else {
            co_await engine::NextFrame();
        }
    }

    nextScene = scenes.GetSceneByName(sceneToLoad);
    if (!nextScene || nextScene->Name().empty()) co_return;
    while (!nextScene->IsLoaded()) co_await engine::NextFrame();

    // The loop can end at 0.9, where the bar is 346.5 of 385 units wide, so the rest is filled in
    // here.
    progressBarWidth = progressBarMax;
    progressLabel = "100%";
    PlayLoadingComplete();
    overlayVisible = true;
    Refresh();
    // The switch of scenes waits until the overlay has its full colour, which hides it.
    co_await engine::WaitForRoutine(StartRoutine(FadeOverlay(), "fade loading overlay"));

    if (!scenes.SetActiveScene(nextScene)) co_return;
    StartRoutine(UnloadLoadingScene(), "unload loading scene");
    OnLoadingSceneCompleted.Raise();
}

engine::Routine LoadingManager::FadeOverlay() {
    const engine::Color from = GameConfig::COLOR_TRANSITION_TRANSPARENT.ToColor();
    const engine::Color to = GameConfig::COLOR_TRANSITION_FULL.ToColor();
    const double start = engine::Time::Now();
    for (;;) {
        // Capped at 1, so the last pass draws exactly the final colour before the loop ends; 0.25
        // seconds in, t is 0.5.
        const float t = std::min(1.0f, static_cast<float>(engine::Time::Now() - start) / timeOverlayFadeSeconds);
        overlayColor = engine::LerpColor(from, to, engine::Evaluate(engine::Ease::InOutSine, t));
        Refresh();
        if (t >= 1.0f) break;
        co_await engine::NextFrame();
    }
}

engine::Routine LoadingManager::UnloadLoadingScene() {
    engine::SceneManager& scenes = engine::Engine::Get().Scenes();
    // The view belongs to the loading scene's widgets, which go with it.
    view = nullptr;
    auto unload = scenes.UnloadSceneAsync(GameConfig::LOADING_SCENE);
    if (!unload) co_return;
    unload->priority = unloadingPriority;
    while (!unload->isDone) co_await engine::NextFrame();
}
