/*
 * Keeps the player's progress, settings and wallets in memory and moves them to and from the save
 * file. The load step starts once storage is ready: it counts the boot, then either sets up a new
 * player or reads the saved fields, loads the wallets, applies the launch options and raises the
 * initialized event. After that, setters change memory only, and the save-all on background or
 * quit writes the fields and wallets as one group. Gifts and wallet changes can also write at
 * once. One table of keys and fields drives both the load and the save-all, so the two cannot
 * drift apart.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/frame/LaunchOptions.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "device/HardwareManager.h"
#include "device/HelperManager.h"

engine::Event<> DataManager::OnDataManagerInitialized;
engine::Event<Currency::TYPE, int, int> DataManager::OnCurrencyAmountUpdated;
std::function<bool()> DataManager::signedInToGooglePlay;

namespace {

// Seconds to wait for the next gift, by the number of gifts opened so far;
// from the last entry on the wait stays the same.
constexpr std::array<int64_t, 12> kGiftIntervalSeconds = {0,   60,   120,  180,  300,  600,
                                                          600, 1200, 1200, 1800, 1800, 3600};

// Takes a 64-bit value so that callers can do the sum before it is narrowed. A balance of
// 2000000000 plus 500000000 arrives as 2500000000 and is kept as 2147483647, where an int sum
// would overflow.
int ClampToInt(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// A row added here is both loaded and saved; a field without a row lasts only for the session
// unless other code stores it. The boot time, boot count and wallets have no row because the load
// step and the wallet code write them under their own keys.
std::span<const DataManager::SavedField> DataManager::SavedFields() {
    using namespace SaveKeys;
    static const SavedField fields[] = {
        {PREVIOUS_REWARDED_AD_TIME, &DataManager::previousRewardedAdTime},
        {PREVIOUS_CROSSPROMO_AD_TIME, &DataManager::previousCrosspromoAdTime},
        {TOTAL_PLAYED_GAMES, &DataManager::gameTotalPlayedGames},
        {PLAYER_BALL_1, &DataManager::playerBall1},
        {PLAYER_LEVEL, &DataManager::playerLevel},
        {PLAYER_OPENED_GIFTS, &DataManager::gamePlayerOpenedGifts},
        {PREVIOUS_GIFT_OPENED_TIME, &DataManager::previousGiftOpenedTime},
        {MUSIC_ENABLED, &DataManager::settingsMusicEnabled},
        {SOUND_ENABLED, &DataManager::settingsSoundEnabled},
        {CAMERA_ENABLED, &DataManager::settingsCameraEnabled},
        {VIBRATION_ENABLED, &DataManager::settingsVibrationEnabled},
        {TARGETED_ADS_ENABLED, &DataManager::settingsTargetedAdsEnabled},
        {MICROPHONE_ENABLED, &DataManager::settingsMicrophoneEnabled},
        {NOTIFICATIONS_PERMISSION_REQUESTED, &DataManager::notificationsPermissionRequested},
        {NOTIFICATIONS_ENABLED, &DataManager::settingsNotificationsEnabled},
        {GIFT_NOTIFICATION_ID, &DataManager::settingsGiftNotificationId},
        {COMEBACK_NOTIFICATION_ID, &DataManager::settingsComebackNotificationId},
        {GIFTS_BEFORE_NOTIFICATION_PERMISSION, &DataManager::giftsBeforeNotificationPermission},
        {NOTIFICATIONS_TIMES_DECLINED, &DataManager::notificationsTimesDeclined},
        {GOOGLE_PLAY_LOG_IN_DISPLAYED, &DataManager::settingsGooglePlayGamesFirstLogInDisplayed},
        {GOOGLE_PLAY_LOGGED_IN, &DataManager::settingsGooglePlayGamesPlayerIsLoggedIn},
    };
    return fields;
}

// Two paths lead to the load step, the storage event and the direct call below. Whichever comes
// first does the work, and the loaded flag turns the other into a no-op.
void DataManager::OnEnable() {
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { LoadGameData(); });
    HardwareManager::OnGameWentToBackground.Attach(this, [this] { SaveAllData(); });
    HardwareManager::OnGameQuit.Attach(this, [this] { SaveAllData(); });
    // Created after storage was already ready: it will not announce itself again.
    if (StorageManager::HasInstance() && StorageManager::Instance().initialized) LoadGameData();
}

void DataManager::OnDisable() {
    StorageManager::OnStorageManagerInitialized.Detach(this);
    HardwareManager::OnGameWentToBackground.Detach(this);
    HardwareManager::OnGameQuit.Detach(this);
}

void DataManager::LoadGameData() {
    if (loaded) return;
    // Set before any work, so a second call returns at once even while the first is still loading.
    loaded = true;
    StorageManager& storage = StorageManager::Instance();
    storage.LoadSaveFile();
    // The few writes of the load step become one file update.
    storage.BeginSaveGroup();
    // Must come before the branch below, because it decides firstBoot.
    CountBoot(storage);
    if (firstBoot)
        SetUpFirstBoot(storage);
    else
        LoadSavedFields(storage);
    // Runs on both paths, since a new player's wallet also needs its starting balance and its key.
    LoadWallets(storage);
    storage.ClearLoadedSaveFileData();
    storage.SaveLong(SaveKeys::PREVIOUS_BOOTUP_TIME, previousBootupTime);
    storage.SaveInt(SaveKeys::BOOTUPS, bootups);
    storage.EndSaveGroup();
    // Placed after the save group so the overrides are not part of the load step's write. They do
    // live in the ordinary fields, so the next save-all stores them.
    ApplyLaunchOptions();
    // Set before the event, so a handler that calls SaveAllData is not turned away by its guard.
    initialized = true;
    OnDataManagerInitialized.Raise();
}

// The stored boot time doubles as the marker of an earlier boot: without that key this is the
// first one. A stored count of 4 becomes 5, and the sum is done in 64 bits so a count at the int
// limit stays there.
void DataManager::CountBoot(const StorageManager& storage) {
    firstBoot = !storage.HasLong(SaveKeys::PREVIOUS_BOOTUP_TIME);
    if (firstBoot) {
        previousBootupTime = HelperManager::UnixTimeNow();
        bootups = 1;
    } else {
        // Kept from the first boot on: the install time.
        previousBootupTime = storage.LoadLong(SaveKeys::PREVIOUS_BOOTUP_TIME);
        bootups = ClampToInt(int64_t{storage.LoadInt(SaveKeys::BOOTUPS)} + 1);
    }
}

// Other fields keep their initial values from the class. The ball and level set here stay in
// memory until the first save-all, while the unlock is written with the load step's group.
void DataManager::SetUpFirstBoot(StorageManager& storage) {
    playerBall1 = GameConfig::DEFAULT_BALL_ID;
    playerLevel = 1;
    // The first ball is owned from the start.
    storage.SaveBool(SaveKeys::UnlockedItem(0, GameConfig::DEFAULT_BALL_ID), true);
}

void DataManager::LoadSavedFields(const StorageManager& storage) {
    // A key that was never written keeps the value the field starts with
    // (level 1, sound on): a player whose first session ended before it
    // ever went to the background must not come back at level 0, muted.
    for (const SavedField& saved : SavedFields()) {
        if (!storage.HasInt(saved.key)) continue;
        // The variant holds one of three member pointer types. The lambda is compiled for each of
        // them, and the field's type picks the matching load call, so a new row needs no code
        // here.
        std::visit(
            [&](auto member) {
                auto& field = this->*member;
                using T = std::remove_reference_t<decltype(field)>;
                if constexpr (std::is_same_v<T, bool>) field = storage.LoadBool(saved.key);
                else if constexpr (std::is_same_v<T, int>) field = storage.LoadInt(saved.key);
                else field = storage.LoadLong(saved.key);
            },
            saved.field);
    }
    // A level past the bound (a save of an older build) plays at the bound.
    SetPlayerLevel(playerLevel);
}

// A wallet without a key gets its default amount, which is written right away so that later boots
// find the key. The refreshed walletCount decides whether the lookups below use the single-wallet
// shortcut.
void DataManager::LoadWallets(StorageManager& storage) {
    walletCount = static_cast<int>(playerWallets.size());
    for (Wallet& wallet : playerWallets) {
        const std::string key = SaveKeys::Wallet(wallet.currency);
        if (storage.HasInt(key)) {
            wallet.amount = storage.LoadInt(key);
        } else {
            wallet.amount = wallet.defaultAmount;
            storage.SaveInt(key, wallet.amount);
        }
    }
}

void DataManager::ApplyLaunchOptions() {
    const LaunchOptions& launch = LaunchOptions::Get();
    if (launch.level) SetPlayerLevel(*launch.level);
    if (launch.coins) SetCurrency(*launch.coins, GameConfig::DEFAULT_CURRENCY, false);
}

// The guard keeps initial values from overwriting a real save when the app goes to the background
// before loading is done.
void DataManager::SaveAllData() {
    if (!initialized || !StorageManager::HasInstance() || !StorageManager::Instance().initialized) return;
    // Asked before the loop, so the fresh sign-in state goes out with this same save.
    if (signedInToGooglePlay) settingsGooglePlayGamesPlayerIsLoggedIn = signedInToGooglePlay();
    StorageManager& storage = StorageManager::Instance();
    storage.BeginSaveGroup();
    for (const SavedField& saved : SavedFields()) {
        std::visit(
            [&](auto member) {
                const auto value = this->*member;
                using T = std::remove_const_t<decltype(value)>;
                if constexpr (std::is_same_v<T, bool>) storage.SaveBool(saved.key, value);
                else if constexpr (std::is_same_v<T, int>) storage.SaveInt(saved.key, value);
                else storage.SaveLong(saved.key, value);
            },
            saved.field);
    }
    for (const Wallet& wallet : playerWallets) storage.SaveInt(SaveKeys::Wallet(wallet.currency), wallet.amount);
    storage.EndSaveGroup();
    ++saveAllRuns;
}

// The count is clamped to the table's indexes: 0 gifts give 0 seconds, 1 gives 60, 4 give 300, and
// 11 or more give 3600. A negative count is treated as 0.
int64_t DataManager::GetGiftInterval() const {
    const size_t index = static_cast<size_t>(std::clamp(gamePlayerOpenedGifts, 0, static_cast<int>(kGiftIntervalSeconds.size()) - 1));
    return kGiftIntervalSeconds[index];
}

// With 4 gifts opened, the last at time 1000, the next is due at 1300: at 1100 this returns 200,
// at 1500 it returns -200. A new player has time 0 and interval 0, so the first gift is ready at
// once.
int64_t DataManager::GetTimeUntilNextGift() const {
    return previousGiftOpenedTime + GetGiftInterval() - HelperManager::UnixTimeNow();
}

// The count goes up first, so the wait that starts now is the one for the new count: 60 seconds
// after the first gift. The permission countdown stops at 0 and is left for the next save-all.
void DataManager::AddOpenedGift() {
    ++gamePlayerOpenedGifts;
    previousGiftOpenedTime = HelperManager::UnixTimeNow();
    giftsBeforeNotificationPermission = std::max(0, giftsBeforeNotificationPermission - 1);
    StorageManager& storage = StorageManager::Instance();
    storage.BeginSaveGroup();
    storage.SaveInt(SaveKeys::PLAYER_OPENED_GIFTS, gamePlayerOpenedGifts);
    storage.SaveLong(SaveKeys::PREVIOUS_GIFT_OPENED_TIME, previousGiftOpenedTime);
    storage.EndSaveGroup();
}

// Null is possible only when there is more than one wallet and the type is NONE or matches none of
// them. The pointer leads into the wallet list and shows later balance changes.
const Wallet* DataManager::GetCurrencyWallet(Currency::TYPE currency) const {
    if (walletCount == 1) return &playerWallets[static_cast<size_t>(defaultWalletIndex)];
    if (currency == Currency::TYPE::NONE) return nullptr;
    const auto it = std::find_if(playerWallets.begin(), playerWallets.end(),
                                 [&](const Wallet& w) { return w.currency == currency; });
    return it == playerWallets.end() ? nullptr : &*it;
}

int DataManager::GetCurrencyAmount(Currency::TYPE currency) const {
    const Wallet* wallet = GetCurrencyWallet(currency);
    return wallet ? wallet->amount : 0;
}

// Unlike GetCurrencyWallet this must return a wallet, so an unmatched type falls back to the first
// one. The list therefore may not be empty.
Wallet& DataManager::WalletToChange(Currency::TYPE currency) {
    if (walletCount == 1) return playerWallets[static_cast<size_t>(defaultWalletIndex)];
    if (currency != Currency::TYPE::NONE) {
        const auto it = std::find_if(playerWallets.rbegin(), playerWallets.rend(),
                                     [&](const Wallet& w) { return w.currency == currency; });
        if (it != playerWallets.rend()) return *it;
    }
    return playerWallets.front();
}

// The common end of add, remove and set. The key comes from the wallet found, not from the type
// passed, since the two can differ with a single wallet. Saving comes before the event, so
// handlers run after the new balance was handed to storage.
void DataManager::ChangeCurrency(int64_t newAmount, Currency::TYPE currency, bool saveToDisk, bool announce) {
    Wallet& wallet = WalletToChange(currency);
    const int oldAmount = wallet.amount;
    wallet.amount = ClampToInt(newAmount);
    if (saveToDisk) StorageManager::Instance().SaveInt(SaveKeys::Wallet(wallet.currency), wallet.amount);
    if (announce) OnCurrencyAmountUpdated.Raise(currency, wallet.amount, oldAmount);
}

void DataManager::AddCurrency(int amount, Currency::TYPE currency, bool saveToDisk) {
    ChangeCurrency(int64_t{WalletToChange(currency).amount} + amount, currency, saveToDisk, true);
}

// The result may go below zero: removing 50 from 30 leaves -20, as only the int range limits it.
void DataManager::RemoveCurrency(int amount, Currency::TYPE currency, bool saveToDisk) {
    ChangeCurrency(int64_t{WalletToChange(currency).amount} - amount, currency, saveToDisk, true);
}

void DataManager::SetCurrency(int amount, Currency::TYPE currency, bool saveToDisk) {
    ChangeCurrency(amount, currency, saveToDisk, false);
}
