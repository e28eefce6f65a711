/*
 * Starts polling the local ready flags when the loading scene reports completion. Once all are
 * ready it sets the flag, hands over the screenshot path and raises the event, in that order, so
 * listeners find sharing configured.
 */
#include "app/frame/Manager.h"

#include "app/frame/GameConfig.h"
#include "app/frame/LoadingManager.h"
#include "platform/core/Application.h"


engine::Event<> Manager::OnLocalManagersInitialized;

void Manager::OnEnable() {
    LoadingManager::OnLoadingSceneCompleted.Attach(
        this, [this] { StartRoutine(WaitForManagers(), "wait for local managers"); });
}

void Manager::OnDisable() { LoadingManager::OnLoadingSceneCompleted.Detach(this); }

bool Manager::AllReady() const {
    // An entry without a ready function blocks the start; an empty list passes.
    for (const ManagerFlag& m : localManagers)
        if (!m.ready || !m.ready()) return false;
    return true;
}

engine::Routine Manager::WaitForManagers() {
    while (!AllReady()) co_await engine::NextFrame();
    allLocalManagersInitialized = true;
    if (configureShare) configureShare(engine::Application::PersistentDataPath() + "/" + GameConfig::SCREENSHOT_FILE_NAME);
    OnLocalManagersInitialized.Raise();
}
