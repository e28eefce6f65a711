/*
 * Runs two separate ad flows and turns their results into the static events. Videos work through
 * callbacks: the consent handler builds the network, ShowRewardedAd pauses the music, and
 * OnRewardedVideoState resumes it, raises the outcome and loads the next video. The
 * cross-promotion is a routine that fills crosspromoAd over two downloads, while a flag in
 * managerStates keeps a second fetch from starting. Before the consent handler has run, http and
 * network are null, so a video counts as unavailable and a fetch ends as offline.
 */
#include "services/AdManager.h"

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "device/HelperManager.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServiceAnswers.h"
#include "platform/net/ServiceClient.h"
#include "platform/ui/DownloadedPicture.h"
#include "services/AdConsentManager.h"
#include "services/AnalyticsManager.h"
#include "services/OnlineService.h"

engine::Event<> AdManager::OnRewardedAdCompleted;
engine::Event<> AdManager::OnRewardedAdCancelled;
engine::Event<> AdManager::OnRewardedAdNotAvailable;
engine::Event<CrosspromoAd> AdManager::OnCrosspromoAdAvailable;
engine::Event<CrosspromoAd> AdManager::OnCrosspromoAdShow;

AdManager::AdManager() = default;
AdManager::~AdManager() {
    // The interceptor captures this object and must not outlive it. A non-null network shows that
    // the consent handler ran here, so an interceptor set elsewhere before that stays in place.
    if (HardwareManager::backKeyInterceptor && network) HardwareManager::backKeyInterceptor = nullptr;
}

void AdManager::Init() {
    managerStates.assign(kManagerStateCount, false);
    crosspromoAd = {};
}

void AdManager::OnEnable() {
    AdConsentManager::OnAdConsentInitialized.Attach(this, [this] { OnAdConsentInitialized(); });
    // Made after consent was settled: start now.
    if (AdConsentManager::HasInstance() && AdConsentManager::Instance().initialized) OnAdConsentInitialized();
}

void AdManager::OnDisable() { AdConsentManager::OnAdConsentInitialized.Detach(this); }

// Init sizes managerStates; before that the vector is empty, every state reads as false and Set
// changes nothing.
bool AdManager::IsSet(MANAGER_STATE state) const {
    const auto index = static_cast<size_t>(state);
    return index < managerStates.size() && managerStates[index];
}

void AdManager::Set(MANAGER_STATE state, bool value) {
    const auto index = static_cast<size_t>(state);
    if (index < managerStates.size()) managerStates[index] = value;
}

void AdManager::OnAdConsentInitialized() {
    // The event and the check in OnEnable can both lead here. A second pass would destroy the
    // running network and put a new one in its place.
    if (initialized) return;
    OnlineService& online = OnlineService::Instance();
    http = &online.Http();
    network = std::make_unique<engine::DesktopAdNetwork>(online.Client(), GameConfig::GAME_BUNDLE_IDENTIFIER());
    // The player's choice is handed over before Start, so it is in place when the network begins.
    network->SetConsent(DataManager::Instance().GetSettingsTargetedAdsEnabled());
    network->SetDebugLogging(GameConfig::GAME_LOGGING_ENABLED);
    network->Start(GameConfig::API_ADNETWORK_ID, false);
    network->SetRewardedListener(
        [this](const std::string& state, const std::string& tag) { OnRewardedVideoState(state, tag); });
    // A video on screen takes the back key before the game sees it.
    HardwareManager::backKeyInterceptor = [this] { return network && network->ConsumeBackKey(); };
    // The first load comes after the listener and the back key are connected, so nothing the
    // network reports about that video goes unheard.
    CacheRewarded();
    initialized = true;
}

// A null network counts as no video, which lets ShowRewardedAd use the pointer without a test of
// its own.
bool AdManager::IsRewardedAdAvailable() const { return network && network->IsRewardedLoaded(); }

void AdManager::CacheRewarded() {
    if (network) network->LoadRewarded();
}

void AdManager::ShowRewardedAd() {
    if (!IsRewardedAdAvailable()) {
        OnRewardedAdNotAvailable.Raise();
        CacheRewarded();
        return;
    }
    // The music stops only after the availability check: OnRewardedVideoState starts it again, and
    // the early return above never gets that far.
    AudioManager::Instance().PauseMusic();
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Ad_Rewarded_Show);
    network->ShowRewarded();
}

void AdManager::OnRewardedVideoState(const std::string& state, const std::string& /*tag*/) {
    if (state == engine::DesktopAdNetwork::kResultComplete) {
        // The time is stored before the event is raised, so a subscriber that reads it already
        // finds this video's time. An incomplete video leaves the stored time as it was.
        DataManager::Instance().SetPreviousRewardedAdTime(HelperManager::UnixTimeNow());
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Ad_Rewarded_Completed);
        AudioManager::Instance().UnpauseMusic();
        OnRewardedAdCompleted.Raise();
        CacheRewarded();
    } else if (state == engine::DesktopAdNetwork::kResultIncomplete) {
        AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Ad_Rewarded_Not_Completed);
        AudioManager::Instance().UnpauseMusic();
        OnRewardedAdCancelled.Raise();
        CacheRewarded();
    }
}

// ---- Cross-promotion ----

void AdManager::CacheCrosspromoAd() {
    // A call during a running fetch is dropped, not queued. The old ad is cleared below, so
    // IsCrosspromoAdAvailable is false until the new picture has arrived.
    if (IsSet(MANAGER_STATE::LOADING_CROSSPROMO_AD)) return;
    Set(MANAGER_STATE::LOADING_CROSSPROMO_AD, true);
    crosspromoAd = {};
    StartRoutine(FetchCrosspromoAd(), "fetch cross-promotion ad");
}

// Suspends twice, once for the answer and once for the picture. Each way out goes through
// EndCrosspromoFetch; an exit without it would leave the loading flag set and block later fetches.
engine::Routine AdManager::FetchCrosspromoAd() {
    ++crosspromoFetches;
    lastCrosspromoRequest = GameConfig::GET_CROSSPROMO_URL(HardwareManager::ScreenWidth, HardwareManager::ScreenHeight);
    if (!http || lastCrosspromoRequest.empty()) {
        EndCrosspromoFetch("offline");
        co_return;
    }
    engine::HttpRequest request;
    request.url = lastCrosspromoRequest;
    // Connecting may take 4000 of the 8000 ms. The picture request copies both limits, so the two
    // downloads together can last about 16 seconds.
    request.connectTimeoutMs = kCrosspromoTimeoutMs / 2;
    request.totalTimeoutMs = kCrosspromoTimeoutMs;
    request.maxResponseBytes = engine::ServiceAnswers::kMaxCrossPromotionBytes;
    // The callback shares ownership of the response, so it has somewhere valid to write even if
    // the routine is gone by then.
    auto answer = std::make_shared<engine::HttpResponse>();
    const engine::HttpRequestId asked = http->Send(request, [answer](const engine::HttpResponse& r) { *answer = r; });
    co_await engine::WaitForDownload(*http, asked);
    if (!answer->Succeeded()) {
        crosspromoAd = {};
        EndCrosspromoFetch(std::string("request failed: ") + engine::HttpStatusName(answer->status));
        co_return;
    }
    const std::optional<engine::ServiceCrossPromotion> read = engine::ServiceAnswers::CrossPromotion(answer->body);
    if (!read || read->ad.empty()) {
        EndCrosspromoFetch(read ? "nothing to show" : "answer not understood");
        co_return;
    }
    // Both strings are kept before the picture is known. If the picture fails they stay, but the
    // null image still makes IsCrosspromoAdAvailable false.
    crosspromoAd.ad = read->ad;
    crosspromoAd.url = read->url;
    engine::HttpRequest pictureRequest = request;
    pictureRequest.url = read->ad;
    const engine::ui::PictureLimits limits;
    pictureRequest.maxResponseBytes = limits.maxBytes;
    auto picture = std::make_shared<engine::HttpResponse>();
    const engine::HttpRequestId fetched =
        http->Send(pictureRequest, [picture](const engine::HttpResponse& r) { *picture = r; });
    co_await engine::WaitForDownload(*http, fetched);
    std::string error;
    if (picture->Succeeded()) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(picture->body.data());
        crosspromoAd.image = engine::ui::DecodeDownloadedPicture({bytes, picture->body.size()}, limits, error);
    } else {
        error = engine::HttpStatusName(picture->status);
    }
    // A null image covers a failed download and a picture that could not be decoded; error holds
    // the reason for either.
    if (!crosspromoAd.image) {
        EndCrosspromoFetch("picture not shown: " + error);
        co_return;
    }
    EndCrosspromoFetch("ok");
    OnCrosspromoAdAvailable.Raise(crosspromoAd);
}

void AdManager::EndCrosspromoFetch(const std::string& outcome) {
    lastCrosspromoOutcome = outcome;
    Set(MANAGER_STATE::LOADING_CROSSPROMO_AD, false);
}

bool AdManager::IsCrosspromoAdAvailable() const {
    return !crosspromoAd.ad.empty() && !crosspromoAd.url.empty() && crosspromoAd.image != nullptr;
}

bool AdManager::OkToShowCrosspromoAds() const {
    const GAMESTATE state = GlobalManager::Instance().gameState;
    if (state != GAMESTATE::MAIN_MENU && state != GAMESTATE::LOADING_MAIN_MENU) return false;
    const DataManager& data = DataManager::Instance();
    if (data.IsFirstBoot()) return false;
    // With 1000 stored, a time of 1100 is too early (100 seconds), 1120 passes (120 seconds), and
    // 990 passes as a clock set back. A stored 0 passes at once.
    const int64_t previous = data.GetPreviousCrosspromoAdTime();
    const int64_t now = HelperManager::UnixTimeNow();
    // A stored time not earlier than now means the clock was set back: the
    // interval cannot be measured, so the ad may show again.
    return previous == 0 || previous >= now || now - previous >= kCrosspromoAdIntervalSeconds;
}

void AdManager::ShowCrosspromoAd() {
    // Without a complete ad this call only starts a fetch and shows nothing. It does not ask
    // OkToShowCrosspromoAds, so the caller has to.
    if (!IsCrosspromoAdAvailable()) {
        CacheCrosspromoAd();
        return;
    }
    DataManager::Instance().SetPreviousCrosspromoAdTime(HelperManager::UnixTimeNow());
    OnCrosspromoAdShow.Raise(crosspromoAd);
}
