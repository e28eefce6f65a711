#pragma once
// Forwards the game's usage events to the analytics service, each under the
// exact name of its ANALYTICS_EVENT value and with its string parameters.
// The session starts once the ad-consent question is settled; events logged
// before that are dropped. Sending, batching and keeping unsent events for a
// later launch are the session's (platform/net/AnalyticsSession).
#include <map>
#include <memory>
#include <string>

#include "app/frame/GenericSingleton.h"
#include "platform/net/AnalyticsSession.h"
#include "services/AnalyticsEvent.h"

class AnalyticsManager : public GenericSingleton<AnalyticsManager> {
public:
    using Params = std::map<std::string, std::string>;

    // The unsent events, in the save folder.
    static constexpr const char* kQueueFileName = "analytics-queue.json";

    void Init() override;

    void LogEvent(ANALYTICS_EVENT _event);
    void LogEvent(ANALYTICS_EVENT _event, const Params& _params);
    void LogTimedEventStart(ANALYTICS_EVENT _event);
    void LogTimedEventStop(ANALYTICS_EVENT _event);

    // The session, null until consent is settled (the driver's dump reads it).
    const engine::AnalyticsSession* Session() const { return session.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAdConsentInitialized();
    void KeepUnsentEvents();

    std::unique_ptr<engine::AnalyticsSession> session;
};
