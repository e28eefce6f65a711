#pragma once
// Advertising: rewarded videos through the desktop ad network, and the
// maker's own cross-promotion picture shown over the main menu.
//
// The network starts once ad consent is settled (OnAdConsentInitialized),
// with the player's choice about personalised ads, and is asked to load a
// video then and again after every video that ended or was missing. Without
// a service, or with one that cannot be reached, no video ever loads:
// IsRewardedAdAvailable stays false and every caller takes its no-video path.
//
// A caller asks IsRewardedAdAvailable first, marks what the video is for,
// then calls ShowRewardedAd; OnRewardedAdCompleted or OnRewardedAdCancelled
// tells how it ended. When the video went away between the question and
// ShowRewardedAd, OnRewardedAdNotAvailable is raised instead, and callers
// treat it as a cancelled video so that nothing waits for an outcome that
// will never come.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"
#include "services/CrosspromoAd.h"

namespace engine {
class DesktopAdNetwork;
class HttpClient;
}  // namespace engine

class AdManager : public GenericSingleton<AdManager> {
public:
    enum class MANAGER_STATE : int { NONE = 0, LOADING_CROSSPROMO_AD = 1 };
    static constexpr int kManagerStateCount = 2;
    // The cross-promotion shows at most once in this many seconds.
    static constexpr int64_t kCrosspromoAdIntervalSeconds = 120;
    // Each of the cross-promotion's two downloads gives up after this long.
    static constexpr int kCrosspromoTimeoutMs = 8000;

    static engine::Event<> OnRewardedAdCompleted;
    static engine::Event<> OnRewardedAdCancelled;
    static engine::Event<> OnRewardedAdNotAvailable;
    static engine::Event<CrosspromoAd> OnCrosspromoAdAvailable;
    static engine::Event<CrosspromoAd> OnCrosspromoAdShow;

    std::vector<bool> managerStates;
    CrosspromoAd crosspromoAd;

    AdManager();
    ~AdManager() override;

    void Init() override;

    bool IsRewardedAdAvailable() const;
    void ShowRewardedAd();
    void CacheRewarded();

    void CacheCrosspromoAd();
    CrosspromoAd GetCrosspromoAd() const { return crosspromoAd; }
    bool IsCrosspromoAdAvailable() const;
    void ShowCrosspromoAd();
    bool OkToShowCrosspromoAds() const;

    // The ad network, once consent has started it (else null).
    engine::DesktopAdNetwork* Network() const { return network.get(); }
    // The network's and the cross-promotion's requests, for waiting on them.
    engine::HttpClient* Http() const { return http; }
    // The last cross-promotion request's address and how it ended, for the driver.
    const std::string& LastCrosspromoRequest() const { return lastCrosspromoRequest; }
    const std::string& LastCrosspromoOutcome() const { return lastCrosspromoOutcome; }
    int CrosspromoFetches() const { return crosspromoFetches; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnAdConsentInitialized();
    void OnRewardedVideoState(const std::string& state, const std::string& tag);
    bool IsSet(MANAGER_STATE state) const;
    void Set(MANAGER_STATE state, bool value);
    engine::Routine FetchCrosspromoAd();
    void EndCrosspromoFetch(const std::string& outcome);

    // The launch's one HTTP client (OnlineService's), once the network has started.
    engine::HttpClient* http = nullptr;
    std::unique_ptr<engine::DesktopAdNetwork> network;
    std::string lastCrosspromoRequest;
    std::string lastCrosspromoOutcome;
    int crosspromoFetches = 0;
};
