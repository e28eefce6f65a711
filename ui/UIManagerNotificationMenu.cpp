// The reminder offer that may follow the gift menu: it asks the player to
// switch on the gift and come-back reminders. It comes back after every few
// gifts while the player keeps them off, and stops after the third "no".
#include "app/frame/GameConfig.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/NotificationManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace {

constexpr int kMostDeclines = 3;

}  // namespace

bool UIManager::NotificationMenuDue() const {
    const DataManager& data = DataManager::Instance();
    if (!data.GetNotificationsPermissionRequested()) return true;
    return data.GetNotificationsTimesDeclined() < kMostDeclines && !data.GetSettingsNotificationsEnabled() &&
           data.GetGiftsBeforeNotificationPermission() <= 0;
}

void UIManager::ShowNotificationMenu(bool /*_animate*/) {
    if (notificationMenu) notificationMenu->Show(false);
    State() = GAMESTATE::NOTIFICATION_MENU;
    DataManager::Instance().SetGiftsBeforeNotificationPermission(GameConfig::GIFTS_BETWEEN_ASKING_NOTIFICATION_PERMISSION);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Notification_Menu);
}

void UIManager::HideNotificationMenu(bool /*_animate*/) {
    if (notificationMenu) notificationMenu->Hide(false);
    State() = GAMESTATE::MAIN_MENU;
}

void UIManager::NotificationMenuYesClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Notifications_On);
    // The manager's announcement closes the offer (OnNotificationsEnabled).
    NotificationManager::Instance().EnableLocalNotifications();
}

void UIManager::NotificationMenuCloseClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    // Only an open offer can be declined: the main menu is back within the
    // same call, so a second tap on the leaving popup finds MAIN_MENU, not a
    // loading state, and must not count a second "no".
    if (State() != GAMESTATE::NOTIFICATION_MENU) return;
    State() = GAMESTATE::LOADING_MAIN_MENU;
    DataManager& data = DataManager::Instance();
    data.SetSettingsNotificationsEnabled(false);
    data.IncreaseNotificationsTimesDeclined();
    NotificationMenuToMainMenu();
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Settings_Notifications_Off);
}

void UIManager::NotificationMenuToMainMenu() {
    HideNotificationMenu(true);
    DataManager::Instance().SetNotificationsPermissionRequested(true);
    GameManager::Instance().ResetGameArea();
    GameManager::Instance().CreateDemoRoom();
    HideGiftMenu(false);
    ShowMainMenu();
}

void UIManager::OnNotificationsEnabled(bool _enabled) {
    switch (State()) {
        case GAMESTATE::SETTINGS_MENU:
            if (settingsMenuNotificationButtonLabel)
                settingsMenuNotificationButtonLabel->SetText(_enabled ? ICON_NOTIFICATION_ON : ICON_NOTIFICATION_OFF);
            break;
        case GAMESTATE::NOTIFICATION_MENU:
            // Whichever way it went, the question has been answered.
            State() = GAMESTATE::LOADING_MAIN_MENU;
            NotificationMenuToMainMenu();
            break;
        default: break;
    }
}
