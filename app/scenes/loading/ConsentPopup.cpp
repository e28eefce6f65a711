/*
 * Builds the consent question as a hidden tree of widgets and wires it to AdConsentManager in both
 * directions. The buttons call the manager's handlers, and the manager receives raw pointers to
 * the popup and its two ticks. Those pointers are good only while the loading scene lives, so
 * ForgetConsentPopup has to run as the screen is destroyed. Texts are created in the current
 * language and also carry a Localize with their key.
 */
#include "app/scenes/loading/ConsentPopup.h"

#include "data/LocalizationManager.h"
#include "data/Localize.h"
#include "platform/ui/UiBuilder.h"
#include "services/AdConsentManager.h"

namespace {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

// Layout, in units of the 1080 x 1920 reference canvas.
const Color kBackdropColor{0.0f, 0.0f, 0.0f, 0.6f};
const Color kWindowColor = engine::Color32{34, 52, 74, 255}.ToColor();
const Color kChoiceColor = engine::Color32{52, 76, 104, 255}.ToColor();
const Color kTickBoxColor = engine::Color32{20, 32, 46, 255}.ToColor();
const Color kTickColor = engine::Color32{120, 220, 140, 255}.ToColor();
const Color kLinkColor = engine::Color32{130, 190, 255, 255}.ToColor();
const Color kOkColor = engine::Color32{80, 190, 110, 255}.ToColor();
const Color kWhite{1.0f};
constexpr Vector2 kWindowSize{940.0f, 1300.0f};
constexpr float kTitleFontSize = 80.0f;
constexpr float kBodyFontSize = 50.0f;
constexpr float kChoiceFontSize = 52.0f;
constexpr Vector2 kChoiceSize{800.0f, 150.0f};
constexpr float kTickBoxSize = 90.0f;
constexpr const char* kTickGlyph = "o";  // the icon font's tick

// Creates a white text that may shrink to half its size to fit the box, so the title goes from 80
// down to 40 at the least. It ignores touches.
ui::Text& LocalizedText(engine::SceneObject& parent, const char* name, const char* key, float size, Vector2 box,
                        Vector2 at) {
    ui::Text& text = ui::CreateText(parent, name, LocalizationManager::Get(key), size, kWhite, box);
    text.GetRectTransform().anchoredPosition = at;
    text.settings.autoSize = true;
    text.settings.minFontSize = size * 0.5f;
    text.raycastTarget = false;
    Localize& localize = text.Object().AddComponent<Localize>();
    localize.label = &text;
    localize.key = key;
    return text;
}

// Gives a finished button's label the same shrinking and Localize that LocalizedText gives a plain
// text. The key should be the one the button was created with.
void Localized(ui::ButtonParts& parts, const char* key, float fontSize) {
    parts.label->settings.autoSize = true;
    parts.label->settings.minFontSize = fontSize * 0.5f;
    Localize& localize = parts.label->Object().AddComponent<Localize>();
    localize.label = parts.label;
    localize.key = key;
}

// One choice: a wide button with a tick box at its left; returns the tick.
engine::SceneObject& Choice(engine::SceneObject& window, const char* name, const char* key, float y,
                            AdConsentManager& consent, void (AdConsentManager::*handler)()) {
    ui::ButtonParts choice = ui::CreateButton(window, name, kChoiceSize, kChoiceColor,
                                              LocalizationManager::Get(key), {}, kChoiceFontSize);
    choice.background.cornerRadius = 30.0f;
    choice.rect.anchoredPosition = {0.0f, y};
    Localized(choice, key, kChoiceFontSize);
    choice.label->GetRectTransform().anchoredPosition = {60.0f, 0.0f};
    // Leaves room for the tick box. The label is 580 wide and centred at 60, so it starts at -230;
    // the box is centred at -320 and ends at -275, a gap of 45 units.
    choice.label->GetRectTransform().sizeDelta = {kChoiceSize.x - 220.0f, kChoiceSize.y};
    // The handler is copied but the manager is held by reference, so the manager must outlive the
    // button.
    choice.button.onClick.Attach(&consent, [&consent, handler] { (consent.*handler)(); });

    ui::Image& box = ui::CreateImage(choice.rect.Object(), std::string(name) + "TickBox", kTickBoxColor,
                                     {kTickBoxSize, kTickBoxSize});
    box.cornerRadius = 18.0f;
    // Box and tick let touches through, so a tap on them still reaches the button beneath.
    box.raycastTarget = false;
    box.GetRectTransform().anchoredPosition = {-kChoiceSize.x * 0.5f + 80.0f, 0.0f};
    ui::Text& tick = ui::CreateIcon(box.Object(), std::string(name) + "Tick", kTickGlyph, 70.0f, kTickColor,
                                    {kTickBoxSize, kTickBoxSize});
    tick.raycastTarget = false;
    // The tick is returned without its box, so hiding it leaves an empty box in view.
    return tick.Object();
}

}  // namespace

void ForgetConsentPopup() {
    // Instance() would create a new manager if none were left, which must not happen while the
    // scene is being torn down.
    if (!AdConsentManager::HasInstance()) return;
    AdConsentManager& consent = AdConsentManager::Instance();
    consent.popupAdConsent = consent.targetedAdsYesCheckmark = consent.targetedAdsNoCheckmark = nullptr;
}

void BuildConsentPopup(engine::SceneObject& safeArea, AdConsentManager& consent) {
    ui::RectTransform& popup = ui::CreateUiObject(safeArea, "AdConsentPopup");
    popup.Stretch();
    // The backdrop takes every touch that misses the window.
    ui::CreateFullScreenImage(popup.Object(), "AdConsentBackdrop", kBackdropColor);
    // Created after the backdrop, so it is drawn over it.
    ui::Image& window = ui::CreateImage(popup.Object(), "AdConsentWindow", kWindowColor, kWindowSize);
    window.cornerRadius = 50.0f;
    engine::SceneObject& w = window.Object();

    // Positions count from the window's centre, so its 1300 units run from 650 down to -650. The
    // title, 130 high at 540, covers 605 to 475; the two choices, 150 high at 0 and -180, leave 30
    // between them.
    LocalizedText(w, "AdConsentTitle", "AD_CONSENT_TITLE", kTitleFontSize, {840, 130}, {0, 540});
    LocalizedText(w, "AdConsentText", "AD_CONSENT_TEXT", kBodyFontSize, {840, 380}, {0, 270});
    consent.targetedAdsYesCheckmark =
        &Choice(w, "AdConsentYesButton", "AD_CONSENT_YES", 0.0f, consent, &AdConsentManager::AdConsentYesClicked);
    consent.targetedAdsNoCheckmark =
        &Choice(w, "AdConsentNoButton", "AD_CONSENT_NO", -180.0f, consent, &AdConsentManager::AdConsentNoClicked);

    // The background is fully transparent, so the button looks like a plain text link.
    ui::ButtonParts link = ui::CreateButton(w, "AdConsentPrivacyButton", {600, 110}, {0, 0, 0, 0},
                                            LocalizationManager::Get("PRIVACY_POLICY"), {}, 50.0f, kLinkColor);
    link.rect.anchoredPosition = {0.0f, -350.0f};
    Localized(link, "PRIVACY_POLICY", 50.0f);
    link.button.onClick.Attach(&consent, [&consent] { consent.AdConsentPrivacyPolicyClicked(); });

    ui::ButtonParts ok = ui::CreateButton(w, "AdConsentOkButton", {420, 150}, kOkColor, LocalizationManager::Get("OK"),
                                          {}, 64.0f);
    // Half the button's height of 150, which makes its ends fully round.
    ok.background.cornerRadius = 75.0f;
    ok.rect.anchoredPosition = {0.0f, -520.0f};
    Localized(ok, "OK", 64.0f);
    ok.button.onClick.Attach(&consent, [&consent] { consent.AdConsentOkClicked(); });

    // The root of the popup is what the manager keeps: switching this one object shows or hides
    // backdrop, window and buttons together.
    consent.popupAdConsent = &popup.Object();
    popup.Object().SetActive(false);
}
