#include "app/scenes/loading/LoadingScene.h"

#include "app/frame/GlobalManager.h"
#include "app/frame/LoadingManager.h"
#include "app/scenes/loading/LoadingScreen.h"
#include "app/scenes/loading/PurchaseHooks.h"
#include "data/DataManager.h"
#include "data/InAppPurchaseManager.h"
#include "data/LocalizationManager.h"
#include "data/StorageManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "device/NotificationManager.h"
#include "device/QualityManager.h"
#include "gameplay/level/LevelManager.h"
#include "services/AdConsentManager.h"
#include "services/AdManager.h"
#include "services/AchievementsManager.h"
#include "services/AnalyticsManager.h"
#include "services/LeaderboardsManager.h"
#include "services/OnlineService.h"
#include "services/SocialManager.h"
#include "ui/CanvasConfig.h"
#include "ui/SystemLinkHandler.h"

namespace {

// Each manager sits on a root object of its own, named after it.
template <class T>
T& AddManager(engine::Scene& scene) {
    return scene.CreateObject(T::TypeName()).template AddComponent<T>();
}

template <class T>
GlobalManager::ManagerFlag Flag() {
    return {T::TypeName(), [] { return T::HasInstance() && T::Instance().initialized; }};
}

// The device and the translations sit below the analytics manager and log through it.
void ConnectAnalytics() {
    const auto log = [](ANALYTICS_EVENT event) { AnalyticsManager::Instance().LogEvent(event); };
    HardwareManager::logEvent = log;
    LocalizationManager::logEvent = log;
}

}  // namespace

engine::Routine BuildLoadingScene(engine::Scene& scene) {
    GlobalManager& global = AddManager<GlobalManager>(scene);
    LoadingManager& loading = AddManager<LoadingManager>(scene);
    AddManager<OnlineService>(scene);
    ConnectAnalytics();
    AddManager<HardwareManager>(scene);
    AddManager<StorageManager>(scene);
    AddManager<LocalizationManager>(scene);
    // Before the consent, which starts its session.
    AddManager<AnalyticsManager>(scene);
    ConnectPurchaseHooks();
    AddManager<InAppPurchaseManager>(scene);
    AddManager<AdManager>(scene);
    AddManager<AudioManager>(scene);
    AddManager<LeaderboardsManager>(scene);
    AddManager<AchievementsManager>(scene);
    // Before the player data, so that the reminders' ids are stored before
    // the save-all that runs when the game leaves.
    AddManager<NotificationManager>(scene);
    // Before the consent, so that it hears the answer; the service's pages
    // open in the system browser.
    AddManager<SocialManager>(scene).Games().SetPageOpener(
        [](std::string_view address) { return SystemLinkHandler::OpenAddress(address); });
    // Before the player data, so that it hears the data come in.
    AdConsentManager::openAddress = [](std::string_view address) { return SystemLinkHandler::OpenAddress(address); };
    AddManager<AdConsentManager>(scene);
    AddManager<DataManager>(scene);
    AddManager<QualityManager>(scene);
    AddManager<LevelManager>(scene);

    // The order in which boot tests the global managers.
    global.globalManagers = {
        Flag<LoadingManager>(),
        Flag<StorageManager>(),
        Flag<LocalizationManager>(),
        Flag<AnalyticsManager>(),
        Flag<InAppPurchaseManager>(),
        Flag<AdManager>(),
        Flag<AudioManager>(),
        Flag<LeaderboardsManager>(),
        Flag<AchievementsManager>(),
        Flag<HardwareManager>(),
        Flag<DataManager>(),
        Flag<QualityManager>(),
        Flag<NotificationManager>(),
        Flag<SocialManager>(),
        Flag<AdConsentManager>(),
        Flag<LevelManager>(),
    };

    BuildLoadingScreen(scene, loading);
    co_return;
}
