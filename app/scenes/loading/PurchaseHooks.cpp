/*
 * Fills the purchase manager's static hook table with lambdas that forward to the ad, pool and
 * analytics managers. Each lambda looks its manager up when it runs, not when it is stored, so the
 * table can be filled before those managers exist.
 */
#include "app/scenes/loading/PurchaseHooks.h"

#include "data/InAppPurchaseManager.h"
#include "gameplay/pools/PoolManager.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"

void ConnectPurchaseHooks() {
    InAppPurchaseManager::Hooks& hooks = InAppPurchaseManager::hooks;
    // Instance() would create a missing manager, so HasInstance() is tested first: with no ad
    // manager the answer is simply false.
    hooks.isRewardedAdAvailable = [] { return AdManager::HasInstance() && AdManager::Instance().IsRewardedAdAvailable(); };
    hooks.showRewardedAd = [] {
        if (AdManager::HasInstance()) AdManager::Instance().ShowRewardedAd();
    };
    hooks.unlockInventoryObject = [](int categoryId, int itemId) {
        if (PoolManager::HasInstance()) PoolManager::Instance().SetInventoryObjectUnlocked(categoryId, itemId, true);
    };
    hooks.logEvent = [](ANALYTICS_EVENT event, const std::string& key, const std::string& value) {
        AnalyticsManager::Instance().LogEvent(event, {{key, value}});
    };
    // A video that went away before it could play ends the wait as a closed one would.
    hooks.attachAdOutcomes = [](const void* owner, std::function<void()> completed, std::function<void()> cancelled) {
        AdManager::OnRewardedAdCompleted.Attach(owner, std::move(completed));
        // Two events share the cancel callback, so this Attach takes a copy and the next one moves
        // it; in the other order the second could receive an emptied function.
        AdManager::OnRewardedAdNotAvailable.Attach(owner, cancelled);
        AdManager::OnRewardedAdCancelled.Attach(owner, std::move(cancelled));
    };
    hooks.detachAdOutcomes = [](const void* owner) {
        AdManager::OnRewardedAdCompleted.Detach(owner);
        AdManager::OnRewardedAdCancelled.Detach(owner);
        AdManager::OnRewardedAdNotAvailable.Detach(owner);
    };
}
