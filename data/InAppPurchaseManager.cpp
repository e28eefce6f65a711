/*
 * Sells the entries of a purchase table for coins or for a watched video, one purchase at a time,
 * and counts in storage how often each was bought. Buy settles a coin purchase at once; a video
 * purchase stays open until the ad reports its outcome or a timeout gives up on it.
 * PurchaseProcessCompleted and PurchaseProcessFailed then raise the events and free the manager
 * for the next Buy. Init has to build the table before storage becomes ready, because the saved
 * counts are loaded into its entries.
 */
#include "data/InAppPurchaseManager.h"

#include "data/DataManager.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"

engine::Event<> InAppPurchaseManager::OnInAppPurchaseProcessWithVideoStarted;
engine::Event<> InAppPurchaseManager::OnInAppPurchaseProcessWithVideoFailed;
engine::Event<const Purchase&> InAppPurchaseManager::OnInAppPurchaseSuccess;
// A pointer, because it is null when Buy was given an id that is not in the table.
engine::Event<const Purchase*> InAppPurchaseManager::OnInAppPurchaseFailed;
engine::Event<const Purchase&, const Reward&, int, int> InAppPurchaseManager::OnInAppPurchaseItemRewarded;
engine::Event<const Reward&> InAppPurchaseManager::OnInAppPurchaseCurrencyRewarded;

const char* PurchaseIdName(PURCHASE_ID id) {
    switch (id) {
        case PURCHASE_ID::NONE: return "NONE";
        case PURCHASE_ID::BALL_COMMON: return "BALL_COMMON";
        case PURCHASE_ID::BALL_RARE: return "BALL_RARE";
        case PURCHASE_ID::BALL_BASIC: return "BALL_BASIC";
        case PURCHASE_ID::THEME_COMMON: return "THEME_COMMON";
        case PURCHASE_ID::REWARDED_VIDEO: return "REWARDED_VIDEO";
    }
    // Reached only by a value outside the enum; without a default case, compilers can warn about
    // an enumerator missing above.
    return "";
}

void InAppPurchaseManager::Init() {
    for (bool& state : managerStates) state = false;
    defaultCurrencyIndex = 0;
    BuildPurchaseTable();
}

void InAppPurchaseManager::BuildPurchaseTable() {
    // With no currency and the linked flag set, GiveReward takes its item branch and unlocks
    // whatever item the caller named in Buy. One entry can therefore sell many different items.
    const Reward linkedItem{true, 0, Currency::TYPE::NONE};
    const auto ball = [&linkedItem](PURCHASE_ID id, const char* sku, const char* title, double price,
                                    Currency::TYPE currency) {
        return Purchase{id, sku, title, "", price, currency, PURCHASE_TYPE::NON_CONSUMABLE, {linkedItem}, 0};
    };
    purchases = {
        ball(PURCHASE_ID::BALL_BASIC, "ballbasic", "Basic ball", 100, Currency::TYPE::COINS),
        ball(PURCHASE_ID::BALL_COMMON, "ballcommon", "Common ball", 100, Currency::TYPE::COINS),
        // One coin: the rare balls are the collection's bargain.
        ball(PURCHASE_ID::BALL_RARE, "ballrare", "Rare ball", 1, Currency::TYPE::COINS),
        ball(PURCHASE_ID::REWARDED_VIDEO, "rewardedvideo", "Rewarded video", 1, Currency::TYPE::REWARDED_VIDEO),
    };
    // Replacing the table invalidates pointers to its old entries, so none may be kept here.
    activePurchase = nullptr;
}

void InAppPurchaseManager::OnEnable() {
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { LoadPurchaseCounts(); });
    // The hooks must be filled in before this runs: without the ad outcomes attached, only the
    // timeout can end a video purchase.
    if (hooks.attachAdOutcomes)
        hooks.attachAdOutcomes(this, [this] { OnRewardedAdCompleted(); }, [this] { OnRewardedAdCancelled(); });
}

void InAppPurchaseManager::OnDisable() {
    StorageManager::OnStorageManagerInitialized.Detach(this);
    if (hooks.detachAdOutcomes) hooks.detachAdOutcomes(this);
}

void InAppPurchaseManager::LoadPurchaseCounts() {
    const StorageManager& storage = StorageManager::Instance();
    // The storage key comes from the enum's number, so renumbering PURCHASE_ID would hand saved
    // counts to other purchases.
    for (Purchase& purchase : purchases)
        purchase.timesPurchased = storage.LoadInt(SaveKeys::PurchaseCount(static_cast<int>(purchase.id)));
    initialized = true;
}

void InAppPurchaseManager::Buy(PURCHASE_ID id, int inventoryItemCategoryId, int inventoryItemId) {
    // A second Buy during an open purchase is dropped without any event.
    if (IsSet(MANAGER_STATE::PURCHASING)) return;
    Set(MANAGER_STATE::PURCHASING, true);
    Purchase* purchase = GetInAppPurchaseById(id);
    if (!purchase) return PurchaseProcessFailed("");
    const bool paidByVideo = purchase->currency == Currency::TYPE::REWARDED_VIDEO;
    if (paidByVideo) {
        // Ends here rather than in PurchaseProcessFailed, which would raise the general failure
        // event because WAITING_FOR_REWARDED_AD is not set yet.
        if (!hooks.isRewardedAdAvailable || !hooks.isRewardedAdAvailable()) {
            OnInAppPurchaseProcessWithVideoFailed.Raise();
            Set(MANAGER_STATE::PURCHASING, false);
            return;
        }
        OnInAppPurchaseProcessWithVideoStarted.Raise();
    }
    activePurchase = purchase;
    activePurchaseInventoryCategoryId = inventoryItemCategoryId;
    activePurchaseInventoryItemId = inventoryItemId;
    if (paidByVideo) {
        // The flag and the timeout come before the ad is shown, since the outcome handlers ignore
        // anything that arrives while the flag is clear.
        Set(MANAGER_STATE::WAITING_FOR_REWARDED_AD, true);
        routineRewardedAdTimeout = StartRoutine(GiveUpOnRewardedAd(), "GiveUpOnRewardedAd");
        if (hooks.showRewardedAd) hooks.showRewardedAd();
        return;
    }
    DataManager& data = DataManager::Instance();
    const int price = purchase->PriceAsInt();
    // A balance equal to the price is enough: at a price of 100, 99 coins fail and 100 leave 0.
    if (data.GetCurrencyAmount(purchase->currency) < price) return PurchaseProcessFailed("");
    data.RemoveCurrency(price, purchase->currency, true);
    PurchaseProcessCompleted(purchase->sku);
}

void InAppPurchaseManager::OnRewardedAdCompleted() {
    // An outcome that arrives after the timeout finds the flag cleared and gives no reward.
    if (!IsSet(MANAGER_STATE::WAITING_FOR_REWARDED_AD) || !activePurchase) return;
    StopRoutine(routineRewardedAdTimeout);
    PurchaseProcessCompleted(activePurchase->sku);
}

void InAppPurchaseManager::OnRewardedAdCancelled() {
    if (!IsSet(MANAGER_STATE::WAITING_FOR_REWARDED_AD)) return;
    StopRoutine(routineRewardedAdTimeout);
    PurchaseProcessFailed("");
}

engine::Routine InAppPurchaseManager::GiveUpOnRewardedAd() {
    co_await engine::WaitRealSeconds(kRewardedAdOutcomeTimeoutSeconds);
    // The video never said how it ended: the purchase must not block every later one.
    routineRewardedAdTimeout = {};
    // The handle was emptied first because this call stops the routine it holds, which would be
    // the one running now.
    OnRewardedAdCancelled();
}

void InAppPurchaseManager::PurchaseProcessCompleted(const std::string& sku) {
    Purchase* purchase = GetInAppPurchaseBySku(sku);
    if (!purchase) return PurchaseProcessFailed("");
    StorageManager& storage = StorageManager::Instance();
    const std::string key = SaveKeys::PurchaseCount(static_cast<int>(purchase->id));
    // Counts on from the stored value, not from timesPurchased: a stored 4 becomes 5, and a
    // missing key gives 1.
    const int count = storage.HasInt(key) ? storage.LoadInt(key) + 1 : 1;
    storage.SaveInt(key, count);
    purchase->timesPurchased = count;
    // Rewards and the success event come before the active purchase is cleared, as GiveReward
    // reads it and the item ids. PURCHASING is still set meanwhile, so a Buy from a listener is
    // ignored.
    for (const Reward& reward : purchase->rewards) GiveReward(reward);
    OnInAppPurchaseSuccess.Raise(*purchase);
    activePurchase = nullptr;
    activePurchaseInventoryCategoryId = activePurchaseInventoryItemId = -1;
    if (hooks.logEvent) hooks.logEvent(ANALYTICS_EVENT::IAP_Purchase_Completed, "id", PurchaseIdName(purchase->id));
    Set(MANAGER_STATE::PURCHASING, false);
    Set(MANAGER_STATE::WAITING_FOR_REWARDED_AD, false);
}

void InAppPurchaseManager::GiveReward(const Reward& reward) {
    if (reward.currency != Currency::TYPE::NONE) {
        DataManager::Instance().AddCurrency(reward.amount, reward.currency, true);
        OnInAppPurchaseCurrencyRewarded.Raise(reward);
        return;
    }
    const int category = activePurchaseInventoryCategoryId, item = activePurchaseInventoryItemId;
    // Without a valid category and item nothing is unlocked or announced, yet the purchase still
    // counts as completed.
    if (!reward.linkedItem || category < 0 || item < 0 || !activePurchase) return;
    if (hooks.unlockInventoryObject) hooks.unlockInventoryObject(category, item);
    OnInAppPurchaseItemRewarded.Raise(*activePurchase, reward, category, item);
}

void InAppPurchaseManager::PurchaseProcessFailed(const std::string& error) {
    if (hooks.logEvent) hooks.logEvent(ANALYTICS_EVENT::IAP_Purchase_Failed, "Error", error);
    // The waiting flag picks the event, so it may be cleared only afterwards. For a coin purchase
    // that was too dear, listeners get the entry itself.
    if (IsSet(MANAGER_STATE::WAITING_FOR_REWARDED_AD))
        OnInAppPurchaseProcessWithVideoFailed.Raise();
    else
        OnInAppPurchaseFailed.Raise(activePurchase);
    activePurchase = nullptr;
    activePurchaseInventoryCategoryId = activePurchaseInventoryItemId = -1;
    Set(MANAGER_STATE::PURCHASING, false);
    Set(MANAGER_STATE::WAITING_FOR_REWARDED_AD, false);
}

// The pointer leads into the table and holds only until the table is built again.
Purchase* InAppPurchaseManager::GetInAppPurchaseById(PURCHASE_ID id) {
    const int index = GetInAppPurchaseIndexById(id);
    return index < 0 ? nullptr : &purchases[index];
}

int InAppPurchaseManager::GetInAppPurchaseIndexById(PURCHASE_ID id) const {
    if (static_cast<int>(id) < 0) return -1;
    for (size_t i = 0; i < purchases.size(); ++i)
        if (purchases[i].id == id) return static_cast<int>(i);
    return -1;
}

Purchase* InAppPurchaseManager::GetInAppPurchaseBySku(const std::string& sku) {
    const int index = GetInAppPurchaseIndexBySku(sku);
    return index < 0 ? nullptr : &purchases[index];
}

int InAppPurchaseManager::GetInAppPurchaseIndexBySku(const std::string& sku) const {
    // An empty sku never matches, even if an entry had none.
    if (sku.empty()) return -1;
    for (size_t i = 0; i < purchases.size(); ++i)
        if (purchases[i].sku == sku) return static_cast<int>(i);
    return -1;
}

CurrencyDisplay InAppPurchaseManager::GetCurrency(Currency::TYPE type) const {
    // Coins use the default index, whatever type the display at that index carries; other types
    // are searched for, and an unknown one gives an empty display of type NONE.
    if (type == Currency::TYPE::COINS) return GetDefaultCurrency();
    for (const CurrencyDisplay& currency : currencies)
        if (currency.type == type) return currency;
    return {};
}

CurrencyDisplay InAppPurchaseManager::GetDefaultCurrency() const {
    // Also covers an empty list, where index 0 is already out of range.
    if (defaultCurrencyIndex < 0 || defaultCurrencyIndex >= static_cast<int>(currencies.size())) return {};
    return currencies[defaultCurrencyIndex];
}
