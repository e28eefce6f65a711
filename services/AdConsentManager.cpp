/*
 * Holds boot in the AD_CONSENT state until the player has answered, or passes straight through
 * when an answer was saved earlier. Loaded player data triggers the check; an unanswered question
 * opens the popup, whose buttons change only the pending choice until OK or a scripted answer
 * confirms it. Both routes end in Settle, and the settled flag then turns later clicks and data
 * events into no-ops.
 */
#include "services/AdConsentManager.h"

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "app/frame/LaunchOptions.h"
#include "data/DataManager.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "device/AudioManager.h"

engine::Event<> AdConsentManager::OnAdConsentInitialized;

void AdConsentManager::Init() { initialized = false; }

void AdConsentManager::OnEnable() {
    DataManager::OnDataManagerInitialized.Attach(this, [this] { OnDataManagerInitialized(); });
    // Made after the player data was loaded: settle now.
    if (DataManager::HasInstance() && DataManager::Instance().initialized) OnDataManagerInitialized();
}

void AdConsentManager::OnDisable() { DataManager::OnDataManagerInitialized.Detach(this); }

void AdConsentManager::OnDataManagerInitialized() {
    // OnEnable can call this directly as well as through the event, so a repeat must not ask or
    // raise again.
    if (settled) return;
    // Only whether the key exists counts: the answer itself is in the player data.
    if (StorageManager::Instance().HasBool(SaveKeys::PLAYER_HAS_ACCEPTED_TERMS)) {
        SetPopupVisible(false);
        Settle();
        return;
    }
    AskForConsent();
}

void AdConsentManager::AskForConsent() {
    initialized = false;
    allowTargetedAds = true;
    clickedPrivacyPolicy = false;
    ShowTicks();
    SetPopupVisible(true);
    // The state has to be set before the scripted answer, since AnswerAtOnce returns early in any
    // other state.
    GlobalManager::Instance().gameState = GAMESTATE::AD_CONSENT;
    // A scripted launch may bring its answer along (--consent).
    if (const std::optional<bool> answer = LaunchOptions::Get().consentAnswer) AnswerAtOnce(*answer);
}

void AdConsentManager::AdConsentYesClicked() {
    if (settled) return;
    allowTargetedAds = true;
    ShowTicks();
    AudioManager::Instance().PlaySound(SOUND::BUTTON_TOGGLE);
}

void AdConsentManager::AdConsentNoClicked() {
    if (settled) return;
    allowTargetedAds = false;
    ShowTicks();
    AudioManager::Instance().PlaySound(SOUND::BUTTON_TOGGLE);
}

void AdConsentManager::AdConsentPrivacyPolicyClicked() {
    if (settled) return;
    clickedPrivacyPolicy = true;
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK);
    // With no handler set, the click is still recorded for the analytics event.
    if (openAddress) openAddress(GameConfig::DEVELOPER_PRIVACY_POLICY_URL);
}

void AdConsentManager::AdConsentOkClicked() {
    if (settled || GlobalManager::Instance().gameState != GAMESTATE::AD_CONSENT) return;
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK);
    Confirm();
}

void AdConsentManager::AnswerAtOnce(bool allow) {
    if (settled || GlobalManager::Instance().gameState != GAMESTATE::AD_CONSENT) return;
    allowTargetedAds = allow;
    ShowTicks();
    Confirm();
}

void AdConsentManager::Confirm() {
    // The key records that the question was answered, not what was chosen: No followed by OK saves
    // true here and passes false to the setting below. Both are written before Settle, so
    // listeners of its event find the choice in place.
    StorageManager::Instance().SaveBool(SaveKeys::PLAYER_HAS_ACCEPTED_TERMS, true);
    DataManager::Instance().SetSettingsTargetedAdsEnabled(allowTargetedAds);
    SetPopupVisible(false);
    Settle();
}

void AdConsentManager::Settle() {
    // Set before the event is raised, so a listener that leads back into this class cannot settle
    // twice. Listeners run while initialized is still false and the state has not yet moved on to
    // INITIALIZING.
    settled = true;
    OnAdConsentInitialized.Raise();
    initialized = true;
    GlobalManager::Instance().gameState = GAMESTATE::INITIALIZING;
}

ANALYTICS_EVENT AdConsentManager::GetAnalyticsEvent() const {
    if (clickedPrivacyPolicy)
        return allowTargetedAds ? ANALYTICS_EVENT::Consent_PrivacyPolicy_Opened_Targeted_Ads_On
                                : ANALYTICS_EVENT::Consent_PrivacyPolicy_Opened_Targeted_Ads_Off;
    return allowTargetedAds ? ANALYTICS_EVENT::Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_On
                            : ANALYTICS_EVENT::Consent_PrivacyPolicy_Not_Opened_Targeted_Ads_Off;
}

void AdConsentManager::ShowTicks() {
    if (targetedAdsYesCheckmark) targetedAdsYesCheckmark->SetActive(allowTargetedAds);
    if (targetedAdsNoCheckmark) targetedAdsNoCheckmark->SetActive(!allowTargetedAds);
}

void AdConsentManager::SetPopupVisible(bool visible) {
    // SetActive is called only on a real change, and a missing popup is tolerated.
    if (popupAdConsent && popupAdConsent->ActiveSelf() != visible) popupAdConsent->SetActive(visible);
}
