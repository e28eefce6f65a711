/*
 * Schedules two reminders when the player leaves and cancels them on return. Going to the
 * background and quitting share one handler, which clears the old reminders, then lets
 * AddNextGiftNotification and AddComeBackNotification choose a delay. AddRandomNotification draws
 * a message and translates it, and AddNotification fills in the request, schedules it and stores
 * the returned id in DataManager's settings, where the next cancel looks for it. The switch is
 * tested again at each public Add method, since these can also be called directly.
 */
#include "device/NotificationManager.h"

#include "app/frame/GameConfig.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/HardwareManager.h"
#include "device/HelperManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/notify/NotificationService.h"

engine::Event<bool> NotificationManager::OnNotificationsEnabled;

// The ticker repeats the title.
const std::array<NotificationManager::NotificationMessage, 6> NotificationManager::giftMessages = {{
    {"GIFT_NOTIFICATION_1", "GIFT_NOTIFICATION_1_SUBTITLE", "GIFT_NOTIFICATION_1"},
    {"GIFT_NOTIFICATION_2", "GIFT_NOTIFICATION_2_SUBTITLE", "GIFT_NOTIFICATION_2"},
    {"GIFT_NOTIFICATION_3", "GIFT_NOTIFICATION_3_SUBTITLE", "GIFT_NOTIFICATION_3"},
    {"GIFT_NOTIFICATION_4", "GIFT_NOTIFICATION_4_SUBTITLE", "GIFT_NOTIFICATION_4"},
    {"GIFT_NOTIFICATION_5", "GIFT_NOTIFICATION_5_SUBTITLE", "GIFT_NOTIFICATION_5"},
    {"GIFT_NOTIFICATION_6", "GIFT_NOTIFICATION_6_SUBTITLE", "GIFT_NOTIFICATION_6"},
}};

// The header fixes the number of rows. A row left out would hold null pointers, and
// AddRandomNotification schedules nothing for a null title.
const std::array<NotificationManager::NotificationMessage, 3> NotificationManager::comebackMessages = {{
    {"COMEBACK_NOTIFICATION_1", "COMEBACK_NOTIFICATION_1_SUBTITLE", "COMEBACK_NOTIFICATION_1"},
    {"COMEBACK_NOTIFICATION_2", "COMEBACK_NOTIFICATION_2_SUBTITLE", "COMEBACK_NOTIFICATION_2"},
    {"COMEBACK_NOTIFICATION_3", "COMEBACK_NOTIFICATION_3_SUBTITLE", "COMEBACK_NOTIFICATION_3"},
}};

namespace {

// A gift that is ready already is announced shortly after the player left.
constexpr double kGiftReadySeconds = 15.0;

// Without a DataManager the switch counts as off, so the callers that return on false never reach
// for a missing instance.
bool NotificationsOn() { return DataManager::HasInstance() && DataManager::Instance().GetSettingsNotificationsEnabled(); }

}  // namespace

void NotificationManager::Init() { initialized = true; }

void NotificationManager::OnEnable() {
    HardwareManager::OnGameWentToBackground.Attach(this, [this] { OnGameWentToBackground(); });
    // If a pause and a quit both arrive, the second call cancels what the first one scheduled, so
    // the player does not get each reminder twice.
    HardwareManager::OnGameQuit.Attach(this, [this] { OnGameWentToBackground(); });
    HardwareManager::OnGameCameToForeground.Attach(this, [this] { OnGameCameToForeground(); });
    // A start is a return too: the reminders left when the game last closed
    // are for a player who is back now.
    DataManager::OnDataManagerInitialized.Attach(this, [this] { OnGameCameToForeground(); });
}

void NotificationManager::OnDisable() {
    HardwareManager::OnGameWentToBackground.Detach(this);
    HardwareManager::OnGameQuit.Detach(this);
    HardwareManager::OnGameCameToForeground.Detach(this);
    DataManager::OnDataManagerInitialized.Detach(this);
}

void NotificationManager::OnGameWentToBackground() {
    // Nothing needs cancelling here while the switch is off: DisableLocalNotifications did so when
    // it was turned off.
    if (!NotificationsOn()) return;
    // Has to come before the two Add calls, which overwrite the stored ids this one reads.
    CancelActiveLocalNotifications();
    AddNextGiftNotification();
    AddComeBackNotification();
}

// Does not look at the switch, so reminders are cleared on return in either case.
void NotificationManager::OnGameCameToForeground() { CancelActiveLocalNotifications(); }

void NotificationManager::EnableLocalNotifications() {
    // Stored before the event, so a listener that reads the setting finds the new value. No
    // reminder is scheduled until the game next goes to the background.
    DataManager::Instance().SetSettingsNotificationsEnabled(true);
    OnNotificationsEnabled.Raise(true);
}

void NotificationManager::DisableLocalNotifications() {
    // Must run before the ids are set to 0 below, because it cancels by those ids and takes 0 to
    // mean that there is none.
    CancelActiveLocalNotifications();
    DataManager& data = DataManager::Instance();
    data.SetSettingsGiftNotificationId(0);
    data.SetSettingsComebackNotificationId(0);
    data.SetSettingsNotificationsEnabled(false);
    OnNotificationsEnabled.Raise(false);
}

// Cancels the two remembered reminders by id, then everything else the service holds. It also
// works before DataManager exists, when there are no ids to read.
void NotificationManager::CancelActiveLocalNotifications() {
    engine::NotificationService& service = engine::NotificationService::Current();
    if (DataManager::HasInstance()) {
        const DataManager& data = DataManager::Instance();
        if (data.GetSettingsGiftNotificationId() != 0) service.Cancel(data.GetSettingsGiftNotificationId());
        if (data.GetSettingsComebackNotificationId() != 0) service.Cancel(data.GetSettingsComebackNotificationId());
    }
    service.CancelAll();
}

void NotificationManager::AddNextGiftNotification() {
    if (!NotificationsOn()) return;
    const int64_t untilGift = DataManager::Instance().GetTimeUntilNextGift();
    // Zero or less means the gift is ready and gives 15 s; 3600 s to go gives 3600. A gift due in
    // 5 s is announced after 5 s, as the 15 is not a minimum.
    AddRandomNotification(giftMessages, untilGift > 0 ? static_cast<double>(untilGift) : kGiftReadySeconds, false);
}

void NotificationManager::AddComeBackNotification() {
    if (!NotificationsOn()) return;
    AddRandomNotification(comebackMessages, GameConfig::COME_BACK_NOTIFICATION_TIME, true);
}

// N is taken from the table passed in, so the gift and comeback lists share this code despite
// their different lengths.
template <size_t N>
void NotificationManager::AddRandomNotification(const std::array<NotificationMessage, N>& messages, double seconds,
                                                bool isComebackNotification) {
    // Relies on the integer Range leaving out its upper bound: six messages have the indexes 0 to
    // 5. The engine must exist by now, as its random numbers are used.
    const NotificationMessage& message = messages[static_cast<size_t>(engine::Engine::Get().Rng().Range(0, static_cast<int>(N)))];
    // The pointer is tested before it is read; a null or empty key schedules nothing.
    if (!message.title || !*message.title) return;
    AddNotification(seconds, LocalizationManager::Get(message.title), LocalizationManager::Get(message.subtitle),
                    LocalizationManager::Get(message.ticker), isComebackNotification);
}

void NotificationManager::AddNotification(double seconds, const std::string& title, const std::string& subtitle,
                                          const std::string& ticker, bool isComebackNotification) {
    // An empty title, for instance from a translation without text, is dropped and leaves the
    // stored id as it was.
    if (!NotificationsOn() || title.empty()) return;
    engine::NotificationRequest request;
    // The fraction is cut off: 90.7 becomes 90.
    request.delaySeconds = static_cast<int64_t>(seconds);
    request.title = title;
    request.subtitle = subtitle;
    request.ticker = ticker;
    request.sound = true;
    request.soundName = notificationSoundFileName;
    request.vibrate = true;
    request.smallIcon = smallNotificationIcon;
    // GetAndroidSDKVersion returns 0 here, so the second icon name is the one taken.
    request.largeIcon = HardwareManager::Instance().GetAndroidSDKVersion() > 23 ? largeNotificationIcon2
                                                                                : largeNotificationIcon;
    request.extraData = notificationExtraData;
    request.groupKey = notificationGroupKey;
    request.color = HelperManager::Color32ToARGB(notificationColor);
    request.groupSummary = false;
    // There is one place for an id of each kind. A second reminder of the same kind replaces the
    // first one's id, and from then on the first can be cancelled only through CancelAll.
    const int id = engine::NotificationService::Current().Schedule(request);
    DataManager& data = DataManager::Instance();
    if (isComebackNotification)
        data.SetSettingsComebackNotificationId(id);
    else
        data.SetSettingsGiftNotificationId(id);
}
