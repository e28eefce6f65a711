#pragma once
// Sells the collection's balls for coins or for watching a rewarded video.
// One purchase runs at a time, from the player's tap to the reward; every
// outcome is announced by an event that the menus turn into sounds,
// messages and animations. Completed purchases are counted in the save file.
//
// The manager sits below the ads and the inventory, so it reaches them
// through its hooks, which the start-up code fills: a hook left empty
// answers "no video" and unlocks nothing.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "data/CurrencyDisplay.h"
#include "data/Purchase.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "services/AnalyticsEvent.h"

class InAppPurchaseManager : public GenericSingleton<InAppPurchaseManager> {
public:
    enum class MANAGER_STATE : int { NONE = 0, PURCHASING = 2, WAITING_FOR_REWARDED_AD = 5 };
    static constexpr int MANAGER_STATE_COUNT = 6;

    // How long a video purchase waits for the video's outcome before it
    // gives up as if the video had been closed early: longer than any
    // rewarded video with its end card, real time.
    static constexpr float kRewardedAdOutcomeTimeoutSeconds = 180.0f;

    static engine::Event<> OnInAppPurchaseProcessWithVideoStarted;
    static engine::Event<> OnInAppPurchaseProcessWithVideoFailed;
    static engine::Event<const Purchase&> OnInAppPurchaseSuccess;
    // The purchase, or nullptr when its id has no entry.
    static engine::Event<const Purchase*> OnInAppPurchaseFailed;
    // (purchase, reward, category id, item id)
    static engine::Event<const Purchase&, const Reward&, int, int> OnInAppPurchaseItemRewarded;
    static engine::Event<const Reward&> OnInAppPurchaseCurrencyRewarded;

    // What the manager asks of the layers above it.
    struct Hooks {
        std::function<bool()> isRewardedAdAvailable;
        std::function<void()> showRewardedAd;
        // (category id, item id): unlocks the item and saves that it is.
        std::function<void(int, int)> unlockInventoryObject;
        // (event, parameter name, parameter value)
        std::function<void(ANALYTICS_EVENT, const std::string&, const std::string&)> logEvent;
        // Attaches the two handlers to the end of a rewarded video
        // (watched to the end, closed early or never shown) on behalf of
        // the owner; detachAdOutcomes(owner) takes them off again.
        std::function<void(const void* owner, std::function<void()> completed, std::function<void()> cancelled)>
            attachAdOutcomes;
        std::function<void(const void* owner)> detachAdOutcomes;
    };
    static inline Hooks hooks;

    bool managerStates[MANAGER_STATE_COUNT] = {};
    // The currencies' inline pictures, as the main scene draws them.
    std::vector<CurrencyDisplay> currencies;
    int defaultCurrencyIndex = 0;
    std::vector<Purchase> purchases;
    // The purchase being processed (an entry of purchases), or none.
    Purchase* activePurchase = nullptr;
    int activePurchaseInventoryCategoryId = -1;
    int activePurchaseInventoryItemId = -1;

    void Init() override;

    void Buy(PURCHASE_ID id, int inventoryItemCategoryId, int inventoryItemId);
    Purchase* GetInAppPurchaseById(PURCHASE_ID id);
    int GetInAppPurchaseIndexById(PURCHASE_ID id) const;
    Purchase* GetInAppPurchaseBySku(const std::string& sku);
    int GetInAppPurchaseIndexBySku(const std::string& sku) const;
    CurrencyDisplay GetCurrency(Currency::TYPE type) const;
    CurrencyDisplay GetDefaultCurrency() const;

    bool IsSet(MANAGER_STATE state) const { return managerStates[static_cast<int>(state)]; }

    // The outcomes of the video that pays for a purchase.
    void OnRewardedAdCompleted();
    void OnRewardedAdCancelled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuildPurchaseTable();
    void LoadPurchaseCounts();
    void PurchaseProcessCompleted(const std::string& sku);
    void PurchaseProcessFailed(const std::string& error);
    void GiveReward(const Reward& reward);
    void Set(MANAGER_STATE state, bool on) { managerStates[static_cast<int>(state)] = on; }
    void StopWaitingForRewardedAd();
    engine::Routine GiveUpOnRewardedAd();

    engine::RoutineHandle routineRewardedAdTimeout;
};
