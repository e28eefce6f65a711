/*
 * Signs the player in and out and keeps the stored signed-in flag, the button label and the static
 * events in step with the result. Settled consent activates the games client if the services are
 * available, and the global managers' event may then start a login by itself. Automatic and
 * requested logins share GooglePlayGamesLogIn, whose state flag is held until the answer arrives.
 */
#include "services/SocialManager.h"

#include <map>

#include "app/frame/GameConfig.h"
#include "app/frame/GlobalManager.h"
#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "data/StorageManager.h"
#include "device/HardwareManager.h"
#include "device/HelperManager.h"
#include "platform/ui/Text.h"
#include "services/AdConsentManager.h"
#include "services/OnlineService.h"

engine::Event<> SocialManager::OnGooglePlayGamesLogInSuccess;
engine::Event<> SocialManager::OnGooglePlayGamesLogInFailed;
engine::Event<> SocialManager::OnGooglePlayGamesLogOutSuccess;

namespace {

// The service's dialog speaks the player's language where it can.
std::string LanguageCode() {
    static const std::map<std::string, std::string> codes{{"English", "en"},   {"Deutsch", "de"},
                                                          {"Français", "fr"},  {"Español", "es"},
                                                          {"Português", "pt"}, {"Italiano", "it"}};
    // No localization manager, or a language outside the table, gives en; Deutsch gives de.
    if (!LocalizationManager::HasInstance()) return "en";
    const auto found = codes.find(LocalizationManager::Instance().GetActiveLanguageName());
    return found == codes.end() ? "en" : found->second;
}

}  // namespace

void SocialManager::Init() {
    for (bool& state : managerStates) state = false;
}

void SocialManager::OnEnable() {
    AdConsentManager::OnAdConsentInitialized.Attach(this, [this] { OnAdConsentInitialized(); });
    GlobalManager::OnGlobalManagersInitialized.Attach(this, [this] { OnGlobalManagersInitialized(); });
    // The save-all stores whether the player is signed in now.
    DataManager::signedInToGooglePlay = [this] { return IsLoggedInToGooglePlay(); };
}

void SocialManager::OnDisable() {
    AdConsentManager::OnAdConsentInitialized.Detach(this);
    GlobalManager::OnGlobalManagersInitialized.Detach(this);
    // The hook captures this, so it must not outlast the enabled manager.
    DataManager::signedInToGooglePlay = nullptr;
}

bool SocialManager::ServicesAvailable() const {
    return HardwareManager::Instance().IsGooglePlayServicesAvailable() && OnlineService::Instance().Client().Configured();
}

void SocialManager::OnAdConsentInitialized() {
    if (ServicesAvailable()) {
        OnlineService& online = OnlineService::Instance();
        games.Activate(online.Http(), online.Client(), StorageManager::Instance().GetSaveFolder());
    }
    // Set here and not in Init, so the manager counts as ready only after consent is settled, even
    // when the services are unavailable.
    initialized = true;
}

void SocialManager::OnGlobalManagersInitialized() {
    if (!GameConfig::GOOGLE_PLAY_GAMES_AUTOMATIC_LOG_IN || !ServicesAvailable()) return;
    DataManager& data = DataManager::Instance();
    const bool offered = data.GetGooglePlayGamesFirstLogInDisplayed();
    const bool signedIn = data.GetGooglePlayGamesGamesLoggedIn();
    // Offered before and not signed in at the last save: stay signed out. A first offer goes on
    // even with signedIn false.
    if (!signedIn && offered) return;
    // Recorded before the attempt, so the offer counts as made whatever the login's outcome.
    if (!offered) data.SetGooglePlayGamesFirstLogInDisplayed(true);
    GooglePlayGamesLogIn();
}

bool SocialManager::IsLoggedInToGooglePlay() const { return games.IsAuthenticated(); }

std::string SocialManager::GetPlayerId() const { return games.LocalPlayerId(); }

void SocialManager::GooglePlayGamesLogIn() {
    if (IsLoggedInToGooglePlay() || SigningIn()) return;
    // Set before Authenticate, so an answer arriving inside that call would still leave the flag
    // cleared.
    SetManagerState(MANAGER_STATE::LOGGING_IN_TO_GOOGLE_PLAY, true);
    games.SetLanguage(LanguageCode());
    games.SetNameSeed(static_cast<uint64_t>(HelperManager::UnixTimeNow()));
    games.Authenticate([this](bool success) {
        // Subscribers run before the flag is cleared, so a login they request from here returns at
        // once; the stored value and the label are also still the old ones.
        if (success) {
            if (OnGooglePlayGamesLogInSuccess.HasSubscribers()) OnGooglePlayGamesLogInSuccess.Raise();
        } else {
            if (OnGooglePlayGamesLogInFailed.HasSubscribers()) OnGooglePlayGamesLogInFailed.Raise();
        }
        // A failure stores false too, which keeps the next launch from logging in by itself.
        if (DataManager::HasInstance()) DataManager::Instance().SetGooglePlayGamesGamesLoggedIn(success);
        UpdateSignInLabel();
        SetManagerState(MANAGER_STATE::LOGGING_IN_TO_GOOGLE_PLAY, false);
    });
}

void SocialManager::GooglePlayGamesLogOut() {
    games.SignOut();
    SetLoggedOutState();
}

// Records and announces the signed-out state but does not end the session. The label reads the
// live session, so GooglePlayGamesLogOut calls SignOut first.
void SocialManager::SetLoggedOutState() {
    if (DataManager::HasInstance()) DataManager::Instance().SetGooglePlayGamesGamesLoggedIn(false);
    if (OnGooglePlayGamesLogOutSuccess.HasSubscribers()) OnGooglePlayGamesLogOutSuccess.Raise();
    UpdateSignInLabel();
    SetManagerState(MANAGER_STATE::LOGGING_IN_TO_GOOGLE_PLAY, false);
}

void SocialManager::SetSignInLabel(engine::ui::Text* _signInLabel) {
    // Null keeps the label set earlier.
    if (!_signInLabel) return;
    signInLabel = _signInLabel;
    UpdateSignInLabel();
}

void SocialManager::UpdateSignInLabel() {
    // The label names what a tap will do, so a signed-in player sees SIGN_OUT.
    if (signInLabel) signInLabel->SetText(LocalizationManager::Get(IsLoggedInToGooglePlay() ? "SIGN_OUT" : "SIGN_IN"));
}
