#pragma once
// What the game's analytics session of this launch has taken, by event name,
// oldest first. Offline (no service address) nothing is sent, so every event
// logged since consent is still waiting in the session's queue.
#include <string>
#include <vector>

#include "services/AnalyticsManager.h"

inline std::vector<std::string> LoggedEvents() {
    std::vector<std::string> names;
    if (!AnalyticsManager::HasInstance() || !AnalyticsManager::Instance().Session()) return names;
    const engine::AnalyticsSession& session = *AnalyticsManager::Instance().Session();
    for (const engine::ServiceEvent& event : session.Pending())
        if (event.session == session.SessionId()) names.push_back(event.name);
    return names;
}
