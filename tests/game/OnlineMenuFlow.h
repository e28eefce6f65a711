#pragma once
// A MenuFlow game pointed at a real velmora-server (SQLite), started for the
// test on a free loopback port in a temporary folder and stopped after it.
// The server answers in real time while the game's frames are simulated, so
// waiting for the service means stepping frames with short sleeps between.
#include <chrono>
#include <functional>
#include <thread>

#include "AnalyticsLog.h"
#include "MenuFlow.h"
#include "app/frame/LaunchOptions.h"
#include "device/HardwareManager.h"
#include "platform/notify/NotificationService.h"
#include "support/ServiceUnderTest.h"
#include "support/StoredEvents.h"
#include "ui/SystemLinkHandler.h"

class OnlineMenuFlow : public MenuFlow {
protected:
    void BeforeLaunch() override {
        // A device without the games services: the first launch's sign-in
        // dialog would cover the menus these tests tap through.
        HardwareManager::googlePlayServicesAvailable = false;
        engine::NotificationService::Use(nullptr);
        SystemLinkHandler::SetLauncher({});
        LaunchOptions::Get().serviceUrl = service.BaseUrl();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "server log:\n" << service.Log();
        LaunchOptions::Get() = LaunchOptions{};
        HardwareManager::googlePlayServicesAvailable = true;
        SystemLinkHandler::UseSystemLauncher();
        MenuFlow::TearDown();
    }

    // Steps frames (at most about ten seconds of real time) until it holds.
    bool StepUntilService(const std::function<bool()>& condition) {
        for (int i = 0; i < 5000 && !condition(); ++i) {
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    // What the service stored of this launch's analytics session.
    std::vector<velmora::testing::StoredEvent> ThisSessionsEvents() {
        std::vector<velmora::testing::StoredEvent> events;
        const engine::AnalyticsSession* session = AnalyticsManager::Instance().Session();
        for (velmora::testing::StoredEvent& event : velmora::testing::StoredEvents(service))
            if (session && event.session == session->SessionId()) events.push_back(std::move(event));
        return events;
    }

    // A service without ads, so that no video or cross-promotion joins the flows.
    velmora::testing::ServiceUnderTest service{velmora::testing::StoreKind::Sqlite,
                                               {"--address-rate", "100000", "--player-rate", "100000"}, "no-ads"};
};
