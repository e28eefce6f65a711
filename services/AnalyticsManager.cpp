/*
 * Drives one analytics session from the events of other managers. Consent creates and starts it,
 * going to the background or quitting stores its queue, and coming back asks it to retry soon. The
 * logging methods turn the enum value into a name and add the current Unix time, and Update passes
 * the session its running clock. The session pointer is tested at each use, since these events can
 * arrive before consent.
 */
#include "services/AnalyticsManager.h"

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "device/HardwareManager.h"
#include "device/HelperManager.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "services/AdConsentManager.h"
#include "services/OnlineService.h"

void AnalyticsManager::Init() { initialized = false; }

void AnalyticsManager::OnEnable() {
    AdConsentManager::OnAdConsentInitialized.Attach(this, [this] { OnAdConsentInitialized(); });
    // Boot's frame sits below this layer: the moment every global manager
    // is ready is logged here, as it is announced.
    GlobalManager::OnGlobalManagersInitialized.Attach(this, [this] { LogEvent(ANALYTICS_EVENT::Initializing); });
    // Whatever has not gone out yet is in the file before the game is
    // suspended or ends; the next launch sends it.
    HardwareManager::OnGameWentToBackground.Attach(this, [this] { KeepUnsentEvents(); });
    HardwareManager::OnGameQuit.Attach(this, [this] { KeepUnsentEvents(); });
    HardwareManager::OnGameCameToForeground.Attach(this, [this] {
        if (session) session->RetrySoon();
    });
}

void AnalyticsManager::OnDisable() {
    AdConsentManager::OnAdConsentInitialized.Detach(this);
    GlobalManager::OnGlobalManagersInitialized.Detach(this);
    HardwareManager::OnGameWentToBackground.Detach(this);
    HardwareManager::OnGameQuit.Detach(this);
    HardwareManager::OnGameCameToForeground.Detach(this);
}

void AnalyticsManager::OnAdConsentInitialized() {
    if (session) return;  // once per process
    initialized = false;
    const std::string queueFile = engine::Application::PersistentDataPath() + "/" + kQueueFileName;
    session = std::make_unique<engine::AnalyticsSession>(OnlineService::Instance().Client(), queueFile);
    session->SetLogging(false);
    session->StartSession(GameConfig::API_ANALYTICS_ID, false);
    initialized = true;
    // This must follow the line that sets initialized, or LogEvent would drop the player's answer.
    // It is logged on the first boot only.
    if (DataManager::Instance().IsFirstBoot()) LogEvent(AdConsentManager::Instance().GetAnalyticsEvent());
}

void AnalyticsManager::LogEvent(ANALYTICS_EVENT _event) { LogEvent(_event, {}); }

void AnalyticsManager::LogEvent(ANALYTICS_EVENT _event, const Params& _params) {
    if (!initialized || !session) return;
    session->LogEvent(std::string(AnalyticsEventName(_event)), _params, HelperManager::UnixTimeNow());
}

void AnalyticsManager::LogTimedEventStart(ANALYTICS_EVENT _event) {
    if (!initialized || !session) return;
    session->LogTimedEvent(std::string(AnalyticsEventName(_event)), HelperManager::UnixTimeNow());
}

// Only the event's name ties a stop to its start, so both calls need the same enum value.
void AnalyticsManager::LogTimedEventStop(ANALYTICS_EVENT _event) {
    if (!initialized || !session) return;
    session->EndTimedEvent(std::string(AnalyticsEventName(_event)), HelperManager::UnixTimeNow());
}

void AnalyticsManager::Update() {
    // This is time since start-up, not the Unix time the logging methods pass; the two cannot be
    // compared.
    if (session) session->Update(engine::Time::RealtimeSinceStartup());
}

void AnalyticsManager::KeepUnsentEvents() {
    if (session) session->Store();
}
