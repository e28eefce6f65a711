#pragma once
// Asks once per installation, before any online service starts, whether the
// player allows personalised ads. The answer goes into the player data, and
// OnAdConsentInitialized then starts the ads, the analytics and the sign-in.
// Until the answer is settled boot holds on the loading screen.
#include <functional>
#include <string_view>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "services/AnalyticsEvent.h"

class AdConsentManager : public GenericSingleton<AdConsentManager> {
public:
    static engine::Event<> OnAdConsentInitialized;

    // Opens a web page in the system browser; start-up fills it with the
    // game's link handler (this layer does not reach the menus).
    static inline std::function<bool(std::string_view address)> openAddress;

    // The loading scene's popup and its two ticks.
    engine::SceneObject* popupAdConsent = nullptr;
    engine::SceneObject* targetedAdsYesCheckmark = nullptr;
    engine::SceneObject* targetedAdsNoCheckmark = nullptr;

    bool allowTargetedAds = true;
    bool clickedPrivacyPolicy = false;

    void Init() override;

    void AdConsentYesClicked();
    void AdConsentNoClicked();
    void AdConsentPrivacyPolicyClicked();
    void AdConsentOkClicked();

    // The question answered without the popup's taps (a scripted launch, a
    // test): the choice, then OK, silently.
    void AnswerAtOnce(bool allowTargeted);

    ANALYTICS_EVENT GetAnalyticsEvent() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnDataManagerInitialized();
    void AskForConsent();
    void Confirm();
    void Settle();
    void ShowTicks();
    void SetPopupVisible(bool visible);
    bool settled = false;
};
