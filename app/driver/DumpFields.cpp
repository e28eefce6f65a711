// What the scripted driver can see of the game: the run, the ball, the
// wallet, and of the menus which panels are open, which buttons a tap would
// reach, and the texts and numbers they show.
#include "app/driver/DumpFields.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/AdDumpFields.h"
#include "app/driver/ScriptDriver.h"
#include "app/driver/SocialDumpFields.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "device/AudioManager.h"
#include "device/HelperManager.h"
#include "device/QualityManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/audio/AudioEngine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "gameplay/pools/PoolObject.h"
#include "platform/notify/NotificationService.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonLocator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "services/AdConsentManager.h"
#include "services/AnalyticsManager.h"
#include "services/OnlineService.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

nlohmann::json LabelText(const engine::ui::Text* label) {
    return label ? nlohmann::json(label->GetText()) : nlohmann::json(nullptr);
}

// Buttons that are on screen, can be pressed, and that a tap would reach.
std::vector<std::string> ReachableButtons(const UIManager& ui) {
    std::vector<std::string> names;
    if (!ui.canvasMain) return names;
    std::vector<engine::ui::Button*> buttons;
    ui.canvasMain->Object().GetComponentsInChildren(buttons);
    for (const engine::ui::Button* b : buttons) {
        if (!b->IsInteractable()) continue;
        std::string why;
        if (engine::ui::LocateButton(b->Object().Name(), why)) names.push_back(b->Object().Name());
    }
    return names;
}

nlohmann::json CarouselState(const UIManager& ui) {
    const UIScrollView* view = ui.inventoryScrollView;
    const InventoryObject* ball = ui.focusedScrollViewInventoryObject;
    const UIScrollViewItem* cell = ui.focusedScrollViewItem;
    nlohmann::json state = {{"ball", nullptr},       {"state", nullptr},
                            {"icon", LabelText(ui.inventoryMenuSelectButtonIconLabel)},
                            {"price", LabelText(ui.inventoryMenuSelectButtonLabel)},
                            {"lock", ui.lockIcon && ui.lockIcon->ActiveInHierarchy()},
                            {"material", nullptr},   {"cells", view && view->scrollviewItems ? view->scrollviewItems->size() : 0},
                            {"content", view && view->contentRect ? view->contentRect->anchoredPosition.x : 0.0f},
                            {"chosen", DataManager::HasInstance() ? DataManager::Instance().GetPlayerBall(1) : 0}};
    if (ball && cell && view && view->initialized) {
        state["ball"] = ball->id;
        state["state"] = ball->unlocked ? "owned" : "locked";
        if (cell->itemObject)
            if (const auto* body = cell->itemObject->Object().GetComponent<engine::MeshRenderer>())
                state["material"] = body->material ? nlohmann::json(body->material->Name()) : nlohmann::json(nullptr);
    }
    return state;
}

// Where the run's ball is; read through the run controller so that the
// field never outlives the ball.
nlohmann::json BallPosition() {
    if (!GameManager::HasInstance() || !GameManager::Instance().ball) return nullptr;
    const engine::Vector3 p = GameManager::Instance().ball->GetTransform().Position();
    return {{"x", p.x}, {"y", p.y}, {"z", p.z}};
}

// Whether the mixer is paused (it is while the app is in the background) and
// how many seconds into its track the music is; null without music.
nlohmann::json AudioState() {
    const std::shared_ptr<engine::AudioEngine> audio = engine::AudioEngine::Current();
    nlohmann::json state = {{"paused", audio && audio->IsPaused()}, {"music", nullptr}};
    if (AudioManager::HasInstance() && AudioManager::Instance().activeMusic)
        state["music"] = AudioManager::Instance().activeMusic->Time();
    return state;
}

void AddRunFields() {
    // The game's Unix time: in a headless run, the start plus the simulated seconds.
    ScriptDriver::AddDumpField("time", [] { return HelperManager::UnixTimeNow(); });
    ScriptDriver::AddDumpField("level", [] {
        if (DataManager::HasInstance()) return DataManager::Instance().GetPlayerLevel();
        return GameManager::HasInstance() ? GameManager::Instance().currentLevel.id : 0;
    });
    ScriptDriver::AddDumpField("demoMode",
                               [] { return GameManager::HasInstance() && GameManager::Instance().demoMode; });
    ScriptDriver::AddDumpField("ball", BallPosition);
    ScriptDriver::AddDumpField("audio", AudioState);
    // The quality level in use and what the engine draws with.
    ScriptDriver::AddDumpField("quality", [] {
        if (!QualityManager::HasInstance()) return nlohmann::json(nullptr);
        const QualityManager& q = QualityManager::Instance();
        const engine::Renderer* renderer = engine::Renderer::Current();
        return nlohmann::json{{"level", q.currentQualityLevelIndex},
                              {"name", q.currentQualityLevel.name},
                              {"scale", q.currentQualityLevel.screenScale},
                              {"determined", q.qualityLevelDetermined},
                              {"measuring", q.calculatingFps},
                              {"settled", !q.Enabled()},
                              {"samples", renderer ? renderer->RequestedMultisampling() : 0},
                              {"renderScale", renderer ? renderer->RenderScale() : 1.0f},
                              {"particles", engine::QualitySettings::Current().particleFraction}};
    });
    // The ad-consent question: whether its popup shows, which tick is on,
    // whether the privacy page was opened, and the stored choice.
    ScriptDriver::AddDumpField("consent", [] {
        if (!AdConsentManager::HasInstance()) return nlohmann::json(nullptr);
        const AdConsentManager& c = AdConsentManager::Instance();
        auto on = [](const engine::SceneObject* o) { return o && o->ActiveSelf(); };
        return nlohmann::json{{"shown", c.popupAdConsent && c.popupAdConsent->ActiveInHierarchy()},
                              {"yesTick", on(c.targetedAdsYesCheckmark)},
                              {"noTick", on(c.targetedAdsNoCheckmark)},
                              {"privacyOpened", c.clickedPrivacyPolicy},
                              {"settled", c.initialized},
                              {"targetedAds", DataManager::HasInstance() &&
                                                  DataManager::Instance().GetSettingsTargetedAdsEnabled()}};
    });
    // The analytics session: whether it started, and the events it holds
    // until the service has taken them (all of them while offline).
    ScriptDriver::AddDumpField("analytics", [] {
        const engine::AnalyticsSession* session =
            AnalyticsManager::HasInstance() ? AnalyticsManager::Instance().Session() : nullptr;
        if (!session) return nlohmann::json{{"started", false}, {"waiting", 0}, {"sending", false}};
        return nlohmann::json{{"started", session->Started()},
                              {"waiting", session->Pending().size()},
                              {"sending", session->Sending()}};
    });
    ScriptDriver::AddDumpField("saveAllRuns", [] {
        return DataManager::HasInstance() ? DataManager::Instance().SaveAllRuns() : 0;
    });
    ScriptDriver::AddDumpField("coins", [] {
        if (!DataManager::HasInstance()) return nlohmann::json(nullptr);
        return nlohmann::json(DataManager::Instance().GetCurrencyAmount(Currency::TYPE::COINS));
    });
}

template <class Read>
void Field(const char* name, Read read) {
    ScriptDriver::AddDumpField(name, [read] {
        if (!UIManager::HasInstance()) return nlohmann::json(nullptr);
        return nlohmann::json(read(UIManager::Instance()));
    });
}

void AddMenuFields() {
    Field("menus", [](const UIManager& ui) {
        std::vector<std::string> open;
        for (const engine::SceneObject* panel : ui.panels)
            if (panel && panel->ActiveInHierarchy()) open.push_back(panel->Name());
        return open;
    });
    Field("buttons", [](const UIManager& ui) { return ReachableButtons(ui); });
    // The HUD's score as it reads; without the menus, the run's own number.
    ScriptDriver::AddDumpField("score", [] {
        if (UIManager::HasInstance()) return LabelText(UIManager::Instance().ingameScoreLabel);
        return nlohmann::json(GameManager::HasInstance() ? GameManager::Instance().score : 0);
    });
    Field("levels", [](const UIManager& ui) {
        return nlohmann::json::array({LabelText(ui.currentLevelLabel), LabelText(ui.nextLevelLabel)});
    });
    Field("bonus", [](const UIManager& ui) { return LabelText(ui.ingameBonusMessageLabel); });
    Field("dragHint", [](const UIManager& ui) { return ui.ingameTutorial && ui.ingameTutorial->ActiveInHierarchy(); });
    Field("levelCompleted", [](const UIManager& ui) { return LabelText(ui.levelCompletedMenuLabel); });
    Field("continue", [](const UIManager& ui) {
        nlohmann::json state = {{"countdown", ui.continueGameCounter}, {"timerActive", ui.continueGameMenuTimerActive}};
        std::vector<std::string> usable;
        for (const engine::ui::Button* b : {ui.continueGameMenuWatchVideoButton, ui.continueGameMenuPayButton})
            if (b && b->interactable) usable.push_back(b->Object().Name());
        state["interactable"] = usable;
        state["price"] = LabelText(ui.continueGameMenuSoftCurrencyLabel);
        state["videoHelp"] = LabelText(ui.continueGameMenuWatchVideoHelpText);
        return state;
    });
    Field("gameEnd", [](const UIManager& ui) {
        return nlohmann::json{{"score", LabelText(ui.gameEndMenuScoreLabel)},
                              {"best", LabelText(ui.gameEndMenuBestScoreLabel)}};
    });
    Field("bestScore", [](const UIManager& ui) { return ui.BestScore(); });
    // Seconds until the gift can be opened; 0 once it can.
    Field("giftReadyIn", [](const UIManager&) {
        if (!DataManager::HasInstance()) return int64_t{0};
        return std::max<int64_t>(0, DataManager::Instance().GetTimeUntilNextGift());
    });
    Field("giftReward", [](const UIManager& ui) { return ui.giftReward; });
    Field("coinsShown", [](const UIManager& ui) { return ui.ShownCurrencyAmount(); });
    // The settings popup: the page shown ("" when closed) and the toggles' glyphs.
    Field("settings", [](const UIManager& ui) {
        return nlohmann::json{{"page", ui.SettingsPageShown()},
                              {"music", LabelText(ui.settingsMenuMusicButtonLabel)},
                              {"sound", LabelText(ui.settingsMenuSoundButtonLabel)},
                              {"notifications", LabelText(ui.settingsMenuNotificationButtonLabel)},
                              {"vibration", LabelText(ui.settingsMenuVibrationButtonLabel)},
                              {"languageButton", LabelText(ui.settingsMenuLanguageButtonLabel)},
                              {"title", LabelText(ui.settingsMenuTitleLabel)}};
    });
    Field("language", [](const UIManager&) { return LocalizationManager::Instance().GetActiveLanguageName(); });
    // The reminders waiting on the device, as scheduled.
    Field("reminders", [](const UIManager&) {
        nlohmann::json list = nlohmann::json::array();
        for (const engine::NotificationService::Pending& p : engine::NotificationService::Current().PendingNotifications())
            list.push_back({{"id", p.id},
                            {"delay", p.request.delaySeconds},
                            {"title", p.request.title},
                            {"text", p.request.subtitle}});
        return list;
    });
    // The ball carousel: the centred ball, whether it is owned, the
    // select button's icon and price, the lock, the centred model's material
    // and how far the content is scrolled.
    Field("carousel", [](const UIManager& ui) { return CarouselState(ui); });
    Field("message", [](const UIManager& ui) {
        return ui.MessageOverlayShowing() ? LabelText(ui.messageOverlayLabel) : nlohmann::json(nullptr);
    });
}

}  // namespace

void RegisterDumpFields() {
    ScriptDriver::SetButtonLocator(engine::ui::LocateButton);
    ScriptDriver::SetServiceBusy([] { return OnlineService::HasInstance() && OnlineService::Instance().Busy(); });
    AddRunFields();
    AddMenuFields();
    RegisterSocialDumpFields();
    AddAdDumpFields();
}
