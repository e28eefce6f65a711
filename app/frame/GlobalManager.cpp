/*
 * Start launches a routine that polls the managers' ready flags frame by frame. When none is left
 * it sets allGlobalManagersInitialized and then raises the event LoadingManager listens to, so
 * listeners already find the flag set.
 */
#include "app/frame/GlobalManager.h"

#include "app/frame/GameConfig.h"
#include "platform/core/Application.h"

engine::Event<> GlobalManager::OnGlobalManagersInitStarted;
engine::Event<> GlobalManager::OnGlobalManagersInitialized;

void GlobalManager::Init() {
    gameState = GAMESTATE::INITIALIZING;
    engine::Application::SetNeverSleep(true);
    engine::Application::SetLogEnabled(GameConfig::GAME_LOGGING_ENABLED);
}

void GlobalManager::Start() { StartRoutine(WaitForManagers(), "wait for global managers"); }

const GlobalManager::ManagerFlag* GlobalManager::FirstNotReady() const {
    // An entry without a ready function counts as not ready and holds boot here; an empty list
    // counts as ready.
    for (const ManagerFlag& m : globalManagers)
        if (!m.ready || !m.ready()) return &m;
    return nullptr;
}

engine::Routine GlobalManager::WaitForManagers() {
    OnGlobalManagersInitStarted.Raise();
    while (FirstNotReady()) co_await engine::NextFrame();
    allGlobalManagersInitialized = true;
    OnGlobalManagersInitialized.Raise();
}
