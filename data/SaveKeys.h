#pragma once
// Every key the game stores in the save file. The names are the file
// format: renaming one loses that value in every existing save.
//
// Compound keys join a prefix of GameConfig and plain decimal numbers with
// GameConfig::SAVE_SEPARATOR, e.g. "wallet_2" or "itemunlocked_0_0".
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/frame/GameConfig.h"

namespace SaveKeys {

// Player data (DataManager).
inline constexpr const char* PREVIOUS_BOOTUP_TIME = "dataPreviousBootupTime";    // long
inline constexpr const char* BOOTUPS = "dataBootups";                            // int
inline constexpr const char* TOTAL_PLAYED_GAMES = "dataTotalPlayerGames";        // int
inline constexpr const char* PLAYER_BALL_1 = "dataPlayerBall1";                  // int
inline constexpr const char* PLAYER_LEVEL = "dataPlayerLevel";                   // int
inline constexpr const char* PLAYER_OPENED_GIFTS = "dataPlayerOpenedGifts";      // int
inline constexpr const char* PREVIOUS_GIFT_OPENED_TIME = "dataPreviousGiftOpenedTime";      // long
inline constexpr const char* PREVIOUS_REWARDED_AD_TIME = "dataPreviousRewardedAdTime";      // long
inline constexpr const char* PREVIOUS_CROSSPROMO_AD_TIME = "dataPreviousCrosspromoAdTime";  // long
inline constexpr const char* MUSIC_ENABLED = "settingsMusicEnabled";              // bool
inline constexpr const char* SOUND_ENABLED = "settingsSoundEnabled";              // bool
inline constexpr const char* VIBRATION_ENABLED = "settingsVibrationEnabled";      // bool
inline constexpr const char* CAMERA_ENABLED = "settingsCameraEnabled";            // bool
inline constexpr const char* MICROPHONE_ENABLED = "settingsMicrophoneEnabled";    // bool
inline constexpr const char* NOTIFICATIONS_PERMISSION_REQUESTED = "notificationsPermissionRequested";  // bool
inline constexpr const char* NOTIFICATIONS_ENABLED = "settingsNotificationsEnabled";                   // bool
inline constexpr const char* TARGETED_ADS_ENABLED = "settingsTargetedAdsEnabled";                      // bool
inline constexpr const char* GIFT_NOTIFICATION_ID = "settingsNotificationId";                          // int
inline constexpr const char* COMEBACK_NOTIFICATION_ID = "settingsComebackNotificationId";              // int
inline constexpr const char* GIFTS_BEFORE_NOTIFICATION_PERMISSION = "giftsBeforeNotificationPermission";  // int
inline constexpr const char* NOTIFICATIONS_TIMES_DECLINED = "notificationsTimesDeclined";                // int
inline constexpr const char* GOOGLE_PLAY_LOG_IN_DISPLAYED = "settingsGooglePlayLogInDisplayed";          // bool
inline constexpr const char* GOOGLE_PLAY_LOGGED_IN = "settingsGooglePlayLoggedIn";                       // bool

// Owned by other managers.
inline constexpr const char* LANGUAGE = "settingsLanguage";                     // int, localisation
inline constexpr const char* QUALITY_LEVEL = "dataSettingsQualityLevel";        // int, quality
inline constexpr const char* PLAYER_HAS_ACCEPTED_TERMS = "dataPlayerHasAcceptedTerms";  // bool, ad consent

// prefix + "_" + each number, in order.
inline std::string Compound(std::string_view prefix, std::initializer_list<int> numbers) {
    std::string key(prefix);
    for (const int n : numbers) {
        key += GameConfig::SAVE_SEPARATOR;
        key += std::to_string(n);
    }
    return key;
}

// int: a wallet's balance.
inline std::string Wallet(Currency::TYPE currency) {
    return Compound(GameConfig::SAVE_WALLET_PREFIX, {static_cast<int>(currency)});
}
// bool: an inventory item is unlocked.
inline std::string UnlockedItem(int categoryId, int itemId) {
    return Compound(GameConfig::SAVE_UNLOCKED_INVENTORYOBJECT_PREFIX, {categoryId, itemId});
}
// int: how often a purchase was completed.
inline std::string PurchaseCount(int purchaseId) { return Compound(GameConfig::SAVE_PURCHASE_COUNT_PREFIX, {purchaseId}); }
// long: a leaderboard's best or total score.
inline std::string Leaderboard(int leaderboardId) { return Compound(GameConfig::SAVE_LEADERBOARD_PREFIX, {leaderboardId}); }
// float: an achievement's progress.
inline std::string Achievement(int achievementId) { return Compound(GameConfig::SAVE_ACHIEVEMENT_PREFIX, {achievementId}); }

}  // namespace SaveKeys
