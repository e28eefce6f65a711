// The quit confirmation of the main menu, opened by the device back key. It
// plays no sounds; a second press of the back key confirms it.
#include "platform/core/Application.h"
#include "services/AnalyticsManager.h"
#include "ui/UIManager.h"

namespace {

void SetActive(engine::SceneObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void UIManager::ShowExitGameMenu() {
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::ExitGame_Menu);
    SetActive(exitGameMenu, true);
    SetActive(dialogBackground, true);
    State() = GAMESTATE::EXITGAME_MENU;
}

void UIManager::ExitGameMenuYesClicked() {
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Quit_Game);
    // The loop ends after this frame; quitting then saves as a closed window does.
    engine::Application::Quit();
}

void UIManager::ExitGameMenuNoClicked() {
    SetActive(exitGameMenu, false);
    SetActive(dialogBackground, false);
    State() = GAMESTATE::MAIN_MENU;
}
