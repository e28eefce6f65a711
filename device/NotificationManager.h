#pragma once
// Reminds the player to come back. Whenever the game goes to the background
// or quits with notifications switched on, it schedules two local
// notifications: one for the moment the next gift can be opened, and one a
// day later. They are cancelled as soon as the game is back. The texts are
// translation keys, resolved in the language active at the moment of
// scheduling.
#include <array>
#include <string>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class NotificationManager : public GenericSingleton<NotificationManager> {
public:
    struct NotificationMessage {
        const char* title;
        const char* subtitle;
        const char* ticker;
    };

    static const std::array<NotificationMessage, 6> giftMessages;
    static const std::array<NotificationMessage, 3> comebackMessages;

    static constexpr const char* smallNotificationIcon = "smallnotificationicon";
    static constexpr const char* largeNotificationIcon = "largenotificationicon";
    static constexpr const char* largeNotificationIcon2 = "largenotificationicon2";
    static constexpr const char* notificationSoundFileName = "notificationsound";
    static constexpr const char* notificationExtraData = "Velmora-extra";
    static constexpr const char* notificationGroupKey = "Velmora-group";

    // Raised after the player switched notifications on or off.
    static engine::Event<bool> OnNotificationsEnabled;

    // The accent colour of the notifications.
    engine::Color32 notificationColor{42, 160, 191, 255};

    void Init() override;

    void EnableLocalNotifications();
    void DisableLocalNotifications();
    void AddNextGiftNotification();
    void AddComeBackNotification();
    void AddNotification(double seconds, const std::string& title, const std::string& subtitle,
                         const std::string& ticker, bool isComebackNotification);
    void CancelActiveLocalNotifications();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnGameWentToBackground();
    void OnGameCameToForeground();
    template <size_t N>
    void AddRandomNotification(const std::array<NotificationMessage, N>& messages, double seconds,
                               bool isComebackNotification);
};
