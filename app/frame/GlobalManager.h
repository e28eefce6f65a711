#pragma once
// Holds the one global game state and boots the global managers: once per
// frame it tests their ready flags in a fixed order, and announces when all
// of them are ready.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/GameState.h"
#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"

class GlobalManager : public GenericSingleton<GlobalManager> {
public:
    static engine::Event<> OnGlobalManagersInitStarted;
    static engine::Event<> OnGlobalManagersInitialized;

    GAMESTATE gameState = GAMESTATE::INITIALIZING;
    GAMESTATE previousGameState = GAMESTATE::NONE;
    bool allGlobalManagersInitialized = false;

    // The ready flags boot waits for, in the order they are tested. The
    // loading scene fills this with the global managers it holds.
    struct ManagerFlag {
        std::string name;
        std::function<bool()> ready;
    };
    std::vector<ManagerFlag> globalManagers;

    void Init() override;
    // The first manager not yet ready, for the loading screen's diagnostics.
    const ManagerFlag* FirstNotReady() const;

protected:
    void Start() override;

private:
    engine::Routine WaitForManagers();
};
