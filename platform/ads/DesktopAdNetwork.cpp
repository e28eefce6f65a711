/*
 * Carries a rewarded video from request to playback: LoadRewarded asks the service, OnCreative
 * requests the pictures, OnPicture gathers them until the last answer, and ShowRewarded hands the
 * result to the player. loadState and the generation number tie these callbacks together, and a
 * load that fails ends in Fail. Start must come before a load. AfterUpdate runs the clock for
 * playback, expiry and retries.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <iostream>

#include "platform/core/Time.h"

namespace engine {

// A load on its way: the creative's answer, then one download per picture.
struct DesktopAdNetwork::Pending {
    RewardedCreative creative;
    size_t waiting = 0;
};

DesktopAdNetwork::DesktopAdNetwork(ServiceClient& service, std::string appId)
    : service(service), appId(std::move(appId)) {
    if (Engine::Exists()) {
        Engine::Get().AddSystem(this);
        attached = true;
    }
}

DesktopAdNetwork::~DesktopAdNetwork() {
    // The engine may be gone before this object, and the constructor may have found none to join.
    if (attached && Engine::Exists()) Engine::Get().RemoveSystem(this);
}

void DesktopAdNetwork::Start(std::string id, bool autoLoad) {
    if (started) return;
    publisherId = std::move(id);
    started = true;
    if (autoLoad) LoadRewarded();
}

void DesktopAdNetwork::LoadRewarded() {
    // A failed state passes, so the game can ask again before the retry time; a video on screen
    // does not stop the next one from loading.
    if (!started || loadState == LoadState::Loading || IsRewardedLoaded()) return;
    loadState = LoadState::Loading;
    retryAt = -1.0;
    pending = std::make_unique<Pending>();
    const uint64_t mine = ++generation;
    service.Rewarded(appId, [this, mine](const ServiceResult<ServiceRewarded>& result) { OnCreative(result, mine); });
}

void DesktopAdNetwork::OnCreative(const ServiceResult<ServiceRewarded>& result, uint64_t mine) {
    if (mine != generation || !pending) return;
    if (!result.Ok()) return Fail(std::string("no answer from the ad service: ") + HttpStatusName(result.response.status));
    const ServiceRewarded& answer = *result.value;
    if (!answer.available) return Fail("the ad service has no video to show");
    pending->creative.title = answer.title;
    pending->creative.seconds = static_cast<float>(answer.seconds);
    // One empty slot per picture keeps the creative's order, whatever order the downloads finish
    // in.
    pending->creative.pictures.assign(answer.pictures.size(), nullptr);
    // Set in full before the first download, so an early answer cannot bring the count to zero
    // while others are still to be requested.
    pending->waiting = answer.pictures.size();
    for (size_t i = 0; i < answer.pictures.size(); ++i)
        service.Download(answer.pictures[i], [this, i, mine](const HttpResponse& r) { OnPicture(r, i, mine); });
}

void DesktopAdNetwork::OnPicture(const HttpResponse& response, size_t index, uint64_t mine) {
    if (mine != generation || !pending) return;
    std::string error;
    if (response.Succeeded()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(response.body.data());
        pending->creative.pictures[index] =
            ui::DecodeDownloadedPicture({bytes, response.body.size()}, pictureLimits, error);
    } else {
        error = HttpStatusName(response.status);
    }
    if (!error.empty()) Log("a picture of the video was not shown: " + error);
    // A failed picture counts as answered too. If the second of three fails, the other two make
    // the video, in their order.
    if (--pending->waiting > 0) return;
    // The pictures that arrived make the video; none at all is no video.
    RewardedCreative creative = std::move(pending->creative);
    std::erase(creative.pictures, nullptr);
    pending.reset();
    if (creative.pictures.empty()) return Fail("none of the video's pictures could be shown");
    loaded = std::move(creative);
    loadedAt = Time::RealtimeSinceStartup();
    loadState = LoadState::Loaded;
    lastError.clear();
}

// With the default 60 seconds, a failure at 100 is retried at 160; -1 tells AfterUpdate not to
// retry.
void DesktopAdNetwork::Fail(const std::string& why) {
    pending.reset();
    loadState = LoadState::Failed;
    lastError = why;
    // With no service address there is nothing to come back, so nothing to
    // try again on a timer; the game's next ask still loads anew.
    retryAt = service.Configured() ? Time::RealtimeSinceStartup() + retrySeconds : -1.0;
    Log(why);
}

bool DesktopAdNetwork::IsRewardedLoaded() const {
    return loadState == LoadState::Loaded && !player.Playing() &&
           Time::RealtimeSinceStartup() - loadedAt < creativeLifetimeSeconds;
}

double DesktopAdNetwork::LoadedSecondsAgo() const {
    return loadState == LoadState::Loaded ? Time::RealtimeSinceStartup() - loadedAt : 0.0;
}

bool DesktopAdNetwork::ShowRewarded() {
    if (!IsRewardedLoaded()) return false;
    // Taken out and the state set to Idle before playing, so one loaded creative cannot be shown
    // twice.
    RewardedCreative creative = std::move(loaded);
    loaded = {};
    loadState = LoadState::Idle;
    player.Play(std::move(creative), [this](bool watchedToEnd) { Ended(watchedToEnd); });
    return true;
}

// The player has already stopped by now, so the listener may ask for a new load.
void DesktopAdNetwork::Ended(bool watchedToEnd) {
    if (listener) listener(watchedToEnd ? kResultComplete : kResultIncomplete, kRewardedTag);
}

bool DesktopAdNetwork::ConsumeBackKey() {
    if (!player.Playing()) return false;
    player.Close();
    return true;
}

void DesktopAdNetwork::AfterUpdate() {
    // Unscaled time keeps the video running while the game's time scale is zero.
    if (player.Playing()) player.Advance(Time::UnscaledDeltaTime());
    const double now = Time::RealtimeSinceStartup();
    // A video left unplayed too long is gone; the game loads another when it asks.
    if (loadState == LoadState::Loaded && now - loadedAt >= creativeLifetimeSeconds) {
        loaded = {};
        loadState = LoadState::Idle;
    }
    // LoadRewarded clears retryAt, so one failure leads to one timed retry.
    if (loadState == LoadState::Failed && retryAt >= 0.0 && now >= retryAt) LoadRewarded();
}

void DesktopAdNetwork::Log(const std::string& line) const {
    if (debugLogging) std::cerr << "ad network: " << line << "\n";
}

}  // namespace engine
