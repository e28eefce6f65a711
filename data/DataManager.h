#pragma once
// The player's progress, settings and coin wallet, kept in memory while the
// game runs. Loaded from the save file as soon as storage is ready, written
// back whole when the app goes to the background or quits, and in part at
// once when a gift is opened or a wallet operation asks for it. Also counts
// boots, keeps the gift schedule and knows when to ask for a review.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "app/frame/GameConfig.h"
#include "app/frame/GenericSingleton.h"
#include "data/Wallet.h"
#include "platform/core/Event.h"

class StorageManager;

class DataManager : public GenericSingleton<DataManager> {
public:
    // Raised once, at the end of the load step.
    static engine::Event<> OnDataManagerInitialized;
    // (currency the caller passed, new amount, old amount); raised by
    // AddCurrency and RemoveCurrency, not by SetCurrency.
    static engine::Event<Currency::TYPE, int, int> OnCurrencyAmountUpdated;

    // Whether the player is signed in to Google Play Games, asked at every
    // save-all. Set by the sign-in manager; while unset the flag keeps the
    // value last set through SetGooglePlayGamesGamesLoggedIn.
    static std::function<bool()> signedInToGooglePlay;


    // The load step; runs once per process, when storage is ready.
    void LoadGameData();
    // Writes every value this manager owns as one file update; skipped until
    // both storage and player data are ready.
    void SaveAllData();

    bool IsFirstBoot() const { return firstBoot; }
    int GetBootups() const { return bootups; }
    int64_t GetPreviousBootupTime() const { return previousBootupTime; }
    bool OkToShowAskForReviewPrompt() const {
        return gameTotalPlayedGames >= GameConfig::ASK_FOR_REVIEW_MIN_PLAYED_GAMES;
    }

    int GetTotalPlayedGames() const { return gameTotalPlayedGames; }
    void SetTotalPlayedGames(int games) { gameTotalPlayedGames = games; }
    void AddPlayedGame() { ++gameTotalPlayedGames; }

    // There is one ball slot; the slot argument is ignored.
    int GetPlayerBall(int /*slot*/) const { return playerBall1; }
    void SetPlayerBall(int /*slot*/, int ballId) { playerBall1 = ballId; }

    int GetPlayerLevel() const { return playerLevel; }
    // Levels above GameConfig::kMaxPlayerLevel are kept as that level.
    void SetPlayerLevel(int level) { playerLevel = std::min(level, GameConfig::kMaxPlayerLevel); }

    int64_t GetPreviousRewardedAdTime() const { return previousRewardedAdTime; }
    void SetPreviousRewardedAdTime(int64_t unixSeconds) { previousRewardedAdTime = unixSeconds; }
    int64_t GetPreviousCrosspromoAdTime() const { return previousCrosspromoAdTime; }
    void SetPreviousCrosspromoAdTime(int64_t unixSeconds) { previousCrosspromoAdTime = unixSeconds; }

    // Gift schedule: the wait after a gift grows with the gifts opened so far.
    int GetOpenedGifts() const { return gamePlayerOpenedGifts; }
    int64_t GetPreviousGiftOpenedTime() const { return previousGiftOpenedTime; }
    int64_t GetGiftInterval() const;
    // Seconds until the next gift may be opened; zero or less means now.
    int64_t GetTimeUntilNextGift() const;
    // The player opened a gift: counted and timed, both saved at once.
    void AddOpenedGift();

    // Wallets. With the single coin wallet every operation uses it, whatever
    // the type passed. Balances are clamped to the int range.
    const Wallet* GetCurrencyWallet(Currency::TYPE currency) const;
    int GetCurrencyAmount(Currency::TYPE currency) const;
    void AddCurrency(int amount, Currency::TYPE currency, bool saveToDisk);
    // Does not check the balance: callers compare with GetCurrencyAmount first.
    void RemoveCurrency(int amount, Currency::TYPE currency, bool saveToDisk);
    // Replaces the balance without raising OnCurrencyAmountUpdated.
    void SetCurrency(int amount, Currency::TYPE currency, bool saveToDisk);

    bool GetGooglePlayGamesFirstLogInDisplayed() const { return settingsGooglePlayGamesFirstLogInDisplayed; }
    void SetGooglePlayGamesFirstLogInDisplayed(bool value) { settingsGooglePlayGamesFirstLogInDisplayed = value; }
    bool GetGooglePlayGamesGamesLoggedIn() const { return settingsGooglePlayGamesPlayerIsLoggedIn; }
    void SetGooglePlayGamesGamesLoggedIn(bool value) { settingsGooglePlayGamesPlayerIsLoggedIn = value; }

    // Settings; changes reach the file with the next save-all.
    bool GetSettingsMusicEnabled() const { return settingsMusicEnabled; }
    void SetSettingsMusicEnabled(bool value) { settingsMusicEnabled = value; }
    bool GetSettingsSoundEnabled() const { return settingsSoundEnabled; }
    void SetSettingsSoundEnabled(bool value) { settingsSoundEnabled = value; }
    bool GetSettingsVibrationEnabled() const { return settingsVibrationEnabled; }
    void SetSettingsVibrationEnabled(bool value) { settingsVibrationEnabled = value; }
    bool GetSettingsCameraEnabled() const { return settingsCameraEnabled; }
    void SetSettingsCameraEnabled(bool value) { settingsCameraEnabled = value; }
    bool GetSettingsMicrophoneEnabled() const { return settingsMicrophoneEnabled; }
    void SetSettingsMicrophoneEnabled(bool value) { settingsMicrophoneEnabled = value; }
    bool GetNotificationsPermissionRequested() const { return notificationsPermissionRequested; }
    void SetNotificationsPermissionRequested(bool value) { notificationsPermissionRequested = value; }
    bool GetSettingsNotificationsEnabled() const { return settingsNotificationsEnabled; }
    void SetSettingsNotificationsEnabled(bool value) { settingsNotificationsEnabled = value; }
    int GetSettingsGiftNotificationId() const { return settingsGiftNotificationId; }
    void SetSettingsGiftNotificationId(int id) { settingsGiftNotificationId = id; }
    int GetSettingsComebackNotificationId() const { return settingsComebackNotificationId; }
    void SetSettingsComebackNotificationId(int id) { settingsComebackNotificationId = id; }
    int GetGiftsBeforeNotificationPermission() const { return giftsBeforeNotificationPermission; }
    void SetGiftsBeforeNotificationPermission(int gifts) { giftsBeforeNotificationPermission = gifts; }
    int GetNotificationsTimesDeclined() const { return notificationsTimesDeclined; }
    void SetNotificationsTimesDeclined(int times) { notificationsTimesDeclined = times; }
    void IncreaseNotificationsTimesDeclined() { ++notificationsTimesDeclined; }
    bool GetSettingsTargetedAdsEnabled() const { return settingsTargetedAdsEnabled; }
    void SetSettingsTargetedAdsEnabled(bool value) { settingsTargetedAdsEnabled = value; }

    // How many times the save-all has written the player data in this process.
    int SaveAllRuns() const { return saveAllRuns; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // One saved value: its key and the field that holds it.
    struct SavedField {
        const char* key;
        std::variant<bool DataManager::*, int DataManager::*, int64_t DataManager::*> field;
    };
    // The values loaded at a later boot and written by save-all, in save order.
    static std::span<const SavedField> SavedFields();

    void CountBoot(const StorageManager& storage);
    void SetUpFirstBoot(StorageManager& storage);
    void LoadSavedFields(const StorageManager& storage);
    void LoadWallets(StorageManager& storage);
    void ApplyLaunchOptions();
    Wallet& WalletToChange(Currency::TYPE currency);
    void ChangeCurrency(int64_t newAmount, Currency::TYPE currency, bool saveToDisk, bool announce);

    std::vector<Wallet> playerWallets{Wallet(0, 0, Currency::TYPE::COINS)};
    int walletCount = 1;
    int defaultWalletIndex = 0;
    bool loaded = false;
    int saveAllRuns = 0;

    bool firstBoot = false;
    int64_t previousBootupTime = 0;
    int bootups = 0;
    int gameTotalPlayedGames = 0;
    int playerBall1 = 0;
    int playerLevel = 1;
    int64_t previousRewardedAdTime = 0;
    int64_t previousCrosspromoAdTime = 0;
    int gamePlayerOpenedGifts = 0;
    int64_t previousGiftOpenedTime = 0;
    bool settingsMusicEnabled = true;
    bool settingsSoundEnabled = true;
    bool settingsCameraEnabled = false;
    bool settingsMicrophoneEnabled = false;
    bool notificationsPermissionRequested = false;
    bool settingsNotificationsEnabled = false;
    int giftsBeforeNotificationPermission = 0;
    int notificationsTimesDeclined = 0;
    int settingsGiftNotificationId = 0;
    int settingsComebackNotificationId = 0;
    bool settingsVibrationEnabled = true;
    bool settingsTargetedAdsEnabled = true;
    bool settingsGooglePlayGamesFirstLogInDisplayed = false;
    bool settingsGooglePlayGamesPlayerIsLoggedIn = false;
};
