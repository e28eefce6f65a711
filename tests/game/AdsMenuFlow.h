#pragma once
// A MenuFlow whose game plays against a real velmora-server, started for
// the test on a free loopback port in a temporary folder with one of the
// catalogues of tests/game/catalogue (the ads it hands out), and stopped at
// the end. As in a headless run of the game, every answer comes by the next
// frame, so the frames of a test see the same answers on every run.
#include <map>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "MenuFlow.h"
#include "app/frame/LaunchOptions.h"
#include "device/HardwareManager.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/net/HttpClient.h"
#include "services/AdManager.h"
#include "services/AnalyticsManager.h"
#include "support/ServiceUnderTest.h"
#include "support/StoredEvents.h"

// This launch's analytics events: those the service has stored and those
// still waiting in the session's queue. A batch on its way is let arrive
// first (step runs a frame), so that no event is in both.
inline std::vector<velmora::testing::StoredEvent> LaunchEvents(const velmora::testing::ServiceUnderTest* service,
                                                               const std::function<void()>& step) {
    std::vector<velmora::testing::StoredEvent> events;
    if (!AnalyticsManager::HasInstance() || !AnalyticsManager::Instance().Session()) return events;
    const engine::AnalyticsSession& session = *AnalyticsManager::Instance().Session();
    for (int i = 0; i < 10 && session.Sending(); ++i) step();
    if (service)
        for (velmora::testing::StoredEvent& event : velmora::testing::StoredEvents(*service))
            if (event.session == session.SessionId()) events.push_back(std::move(event));
    for (const engine::ServiceEvent& event : session.Pending())
        if (event.session == session.SessionId())
            events.push_back({event.name, {event.params.begin(), event.params.end()}, event.time, event.session});
    return events;
}

inline int CountEvents(const std::vector<velmora::testing::StoredEvent>& events, const std::string& name) {
    int count = 0;
    for (const velmora::testing::StoredEvent& event : events) count += event.name == name;
    return count;
}

class AdsMenuFlow : public MenuFlow {
protected:
    // The catalogue the service hands out; "" plays with no service at all.
    virtual std::string Catalogue() const { return "ads"; }

    void BeforeLaunch() override {
        // As in a headless run of the game: each answer comes by the next frame.
        engine::HttpClient::SetAnswerByNextFrame(true);
        LaunchOptions::Get() = LaunchOptions{};
        // A device without the games services: the first launch's sign-in
        // dialog would cover the menus these tests tap through.
        HardwareManager::googlePlayServicesAvailable = false;
        if (!Catalogue().empty()) {
            service = std::make_unique<velmora::testing::ServiceUnderTest>(
                velmora::testing::StoreKind::Sqlite, std::vector<std::string>{}, Catalogue());
            LaunchOptions::Get().serviceUrl = service->BaseUrl();
        }
    }

    void TearDown() override {
        MenuFlow::TearDown();
        engine::HttpClient::SetAnswerByNextFrame(false);
        LaunchOptions::Get() = LaunchOptions{};
        HardwareManager::googlePlayServicesAvailable = true;
    }

    AdManager& Ads() { return AdManager::Instance(); }
    engine::DesktopAdNetwork& Network() { return *Ads().Network(); }

    // Until the ad network has a video loaded (or gives up).
    bool StepUntilVideoLoaded(int maxFrames = 2 * kSecond) {
        return game.StepUntil([&] { return Ads().IsRewardedAdAvailable(); }, maxFrames);
    }

    // Taps the playing video's close button, as the player would.
    ::testing::AssertionResult CloseVideo() { return Click("RewardedAdCloseButton"); }

    int Count(const std::string& name) {
        return CountEvents(LaunchEvents(service.get(), [this] { game.Step(); }), name);
    }

    std::unique_ptr<velmora::testing::ServiceUnderTest> service;
};
