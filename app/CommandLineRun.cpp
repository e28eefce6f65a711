/*
 * Starts one run from whichever event fits the launch: the main menu having loaded, or the local
 * managers being ready when there is no UIManager.
 */
#include "app/CommandLineRun.h"

#include "app/frame/Manager.h"
#include "gameplay/run/GameManager.h"
#include "ui/UIManager.h"

CommandLineRun::CommandLineRun() {
    Manager::OnLocalManagersInitialized.Attach(this, [this] {
        if (!UIManager::HasInstance()) Start(false);
    });
    UIManager::OnMainMenuLoaded.Attach(this, [this] { Start(true); });
}

CommandLineRun::~CommandLineRun() {
    Manager::OnLocalManagersInitialized.Detach(this);
    UIManager::OnMainMenuLoaded.Detach(this);
}

void CommandLineRun::Start(bool withMenus) {
    if (started) return;
    // Not cleared again, so a later return to the main menu starts no second run.
    started = true;
    if (withMenus && UIManager::HasInstance())
        UIManager::Instance().MainMenuPlayClicked();
    else if (GameManager::HasInstance())
        GameManager::Instance().InitGame(false);
}
