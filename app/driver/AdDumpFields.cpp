/*
 * Gives the scripted driver's dump its view of the ads, read from the ad manager, the menus and
 * the player data. What is registered are functions, not values, so registration can run before
 * those managers exist. Each function therefore checks for the instances it needs and falls back
 * to null, zero or false.
 */
#include "app/driver/AdDumpFields.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/driver/ScriptDriver.h"
#include "data/DataManager.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "services/AdManager.h"
#include "ui/UIManager.h"

namespace {

using nlohmann::json;

const char* LoadStateName(engine::DesktopAdNetwork::LoadState state) {
    switch (state) {
        case engine::DesktopAdNetwork::LoadState::Idle: return "idle";
        case engine::DesktopAdNetwork::LoadState::Loading: return "loading";
        case engine::DesktopAdNetwork::LoadState::Loaded: return "loaded";
        case engine::DesktopAdNetwork::LoadState::Failed: return "failed";
    }
    // Reached only by a value outside the enumerators; without a default case the compiler can
    // warn when a new state is not named here.
    return "idle";
}

json Rewarded() {
    if (!AdManager::HasInstance()) return nullptr;
    const AdManager& ads = AdManager::Instance();
    const engine::DesktopAdNetwork* network = ads.Network();
    // Without a network the record has just these three keys, so a reader cannot count on "load"
    // or "title" being present.
    if (!network) return json{{"started", false}, {"available", false}, {"playing", false}};
    const engine::RewardedPlayer& player = network->Player();
    // The creative, the time and the picture are read only while a video plays; otherwise they
    // become "", 0 and -1. Seconds are rounded up: 4.2 left reads as 5, and 0 means no time is
    // left.
    return json{{"started", network->Started()},
                {"available", ads.IsRewardedAdAvailable()},
                {"load", LoadStateName(network->GetLoadState())},
                {"title", network->LoadedTitle()},
                {"personalised", network->PersonalisedAds()},
                {"playing", player.Playing()},
                {"playingTitle", player.Playing() ? player.Creative().title : std::string()},
                {"secondsLeft", player.Playing() ? static_cast<int>(std::ceil(player.SecondsLeft())) : 0},
                {"picture", player.Playing() ? player.PictureShown() : -1},
                {"pictures", player.Playing() ? player.Creative().pictures.size() : 0},
                {"lastWatched", DataManager::HasInstance() ? DataManager::Instance().GetPreviousRewardedAdTime() : 0}};
}

json Crosspromo() {
    if (!AdManager::HasInstance()) return nullptr;
    const AdManager& ads = AdManager::Instance();
    const CrosspromoAd& ad = ads.crosspromoAd;
    // The size test comes first so that a short managerStates reads as not loading instead of
    // being indexed past its end. "shown" starts as false and stays so when there are no menus.
    json out{{"request", ads.LastCrosspromoRequest()},
             {"outcome", ads.LastCrosspromoOutcome()},
             {"fetches", ads.CrosspromoFetches()},
             {"loading", ads.managerStates.size() > 1 && ads.managerStates[1]},
             {"ad", ad.ad},
             {"url", ad.url},
             {"image", ad.image ? json::array({ad.image->Width(), ad.image->Height()}) : json(nullptr)},
             {"lastShown", DataManager::HasInstance() ? DataManager::Instance().GetPreviousCrosspromoAdTime() : 0},
             {"shown", false}};
    if (UIManager::HasInstance()) {
        const UIManager& menus = UIManager::Instance();
        out["shown"] = menus.CrosspromoMenuShowing();
        // "size" is the rect's sizeDelta, apart from "image", the picture's own width and height;
        // the key is missing without a rect.
        if (menus.crosspromoAdImageRect) {
            const engine::Vector2 size = menus.crosspromoAdImageRect->sizeDelta;
            out["size"] = json::array({size.x, size.y});
        }
    }
    return out;
}

}  // namespace

void AddAdDumpFields() {
    ScriptDriver::AddDumpField("rewarded", Rewarded);
    ScriptDriver::AddDumpField("crosspromo", Crosspromo);
}
