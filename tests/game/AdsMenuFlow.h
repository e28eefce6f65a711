#pragma once
// A MenuFlow whose game plays against a real velmora-server, started for
// the test on a free loopback port in a temporary folder with one of the
// catalogues of tests/game/catalogue (the ads it hands out), and stopped at
// the end. The headless game gets every answer by the next frame, so the
// frames of a test see the same answers on every run.
#include <memory>
#include <string>

#include "MenuFlow.h"
#include "app/frame/LaunchOptions.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "services/AdManager.h"
#include "support/ServiceUnderTest.h"

class AdsMenuFlow : public MenuFlow {
protected:
    // The catalogue the service hands out; "" plays with no service at all.
    virtual std::string Catalogue() const { return "ads"; }

    void BeforeLaunch() override {
        LaunchOptions::Get() = LaunchOptions{};
        if (!Catalogue().empty()) {
            service = std::make_unique<velmora::testing::ServiceUnderTest>(
                velmora::testing::StoreKind::Sqlite, std::vector<std::string>{}, Catalogue());
            LaunchOptions::Get().serviceUrl = service->BaseUrl();
        }
    }

    void TearDown() override {
        MenuFlow::TearDown();
        LaunchOptions::Get() = LaunchOptions{};
    }

    AdManager& Ads() { return AdManager::Instance(); }
    engine::DesktopAdNetwork& Network() { return *Ads().Network(); }

    // Until the ad network has a video loaded (or gives up).
    bool StepUntilVideoLoaded(int maxFrames = 2 * kSecond) {
        return game.StepUntil([&] { return Ads().IsRewardedAdAvailable(); }, maxFrames);
    }

    // Taps the playing video's close button, as the player would.
    ::testing::AssertionResult CloseVideo() { return Click("RewardedAdCloseButton"); }

    std::unique_ptr<velmora::testing::ServiceUnderTest> service;
};
