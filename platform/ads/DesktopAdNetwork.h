#pragma once
// The desktop's ad network for rewarded videos, with the shape of a phone
// ad SDK: the consent flag is passed before it starts, it starts with a
// publisher id and with automatic loading off, the game asks it to load a
// rewarded video, asks whether one is loaded, has it played, and hears how
// it ended through a listener of (state, tag) strings:
// "incentivized_result_complete" when it was watched to the end,
// "incentivized_result_incomplete" when it was closed early.
//
// Its creatives come from the game's service (GET /v1/rewarded): a title, a
// duration and a few pictures, each downloaded and decoded (PNG or JPEG,
// capped) before the video counts as loaded. A loaded video is played once;
// it also expires after creativeLifetimeSeconds of real time unplayed, as a
// phone network's fill does. A failed load tries again after
// retrySeconds, so a service that comes back is noticed; with no service
// address at all (offline) it waits for the game to ask again instead.
//
// Everything runs on the main thread: answers arrive through the HTTP
// client's frames and the listener is called from the frame in which the
// video ends.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/RewardedPlayer.h"
#include "platform/core/Engine.h"
#include "platform/net/ServiceClient.h"
#include "platform/ui/DownloadedPicture.h"

namespace engine {

class DesktopAdNetwork : public EngineSystem {
public:
    static constexpr const char* kResultComplete = "incentivized_result_complete";
    static constexpr const char* kResultIncomplete = "incentivized_result_incomplete";
    static constexpr const char* kRewardedTag = "rewarded";

    using Listener = std::function<void(const std::string& state, const std::string& tag)>;

    enum class LoadState { Idle, Loading, Loaded, Failed };

    // service: where the creatives come from; it must outlive the network.
    DesktopAdNetwork(ServiceClient& service, std::string appId);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void SetConsent(bool personalisedAds) { personalised = personalisedAds; }
    bool PersonalisedAds() const { return personalised; }
    void SetDebugLogging(bool enabled) { debugLogging = enabled; }
    void Start(std::string publisherId, bool autoLoad);
    bool Started() const { return started; }
    void SetRewardedListener(Listener newListener) { listener = std::move(newListener); }

    void LoadRewarded();
    bool IsRewardedLoaded() const;
    // Plays the loaded video; false (and nothing shown) when none is loaded.
    bool ShowRewarded();
    // The device back key: taken while a video is on screen, where it
    // closes the video as the close button does.
    bool ConsumeBackKey();

    bool Playing() const { return player.Playing(); }
    LoadState GetLoadState() const { return loadState; }
    const RewardedPlayer& Player() const { return player; }
    RewardedPlayer& Player() { return player; }
    // The title of the loaded video (empty when none is loaded).
    const std::string& LoadedTitle() const { return loaded.title; }
    const std::string& LastError() const { return lastError; }
    // How long ago the loaded video arrived, in real seconds (0 when none is loaded).
    double LoadedSecondsAgo() const;

    double creativeLifetimeSeconds = 3600.0;
    double retrySeconds = 60.0;
    ui::PictureLimits pictureLimits;

    // Moves the video on by the frame's real time, retries, expires.
    void AfterUpdate() override;

private:
    struct Pending;
    void Fail(const std::string& why);
    void OnCreative(const ServiceResult<ServiceRewarded>& result, uint64_t generation);
    void OnPicture(const HttpResponse& response, size_t index, uint64_t generation);
    void Ended(bool watchedToEnd);
    void Log(const std::string& line) const;

    ServiceClient& service;
    std::string appId;
    std::string publisherId;
    bool personalised = true;
    bool debugLogging = true;
    bool started = false;
    bool attached = false;
    Listener listener;

    LoadState loadState = LoadState::Idle;
    uint64_t generation = 0;  // answers of an abandoned load are dropped
    std::unique_ptr<Pending> pending;
    RewardedCreative loaded;
    double loadedAt = 0.0;
    double retryAt = -1.0;
    std::string lastError;
    RewardedPlayer player;
};

}  // namespace engine
