#pragma once
// Signs the player in to and out of the games service (Velmora Online).
// The first launch offers the sign-in once by itself; later launches sign
// in silently when the player was signed in at the last save. The main
// menu's button signs in or out, and its label says which. Leaderboards,
// achievements and the recording check ask here whether the player is
// signed in and for the player's id, and reach the service through Games().
#include <string>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/games/GamesService.h"

namespace engine::ui {
class Text;
}

class SocialManager : public GenericSingleton<SocialManager> {
public:
    enum class MANAGER_STATE : int { NONE = 0, LOGGING_IN_TO_GOOGLE_PLAY = 1, LOGGING_IN_TO_GAME_CENTER = 2 };

    static engine::Event<> OnGooglePlayGamesLogInSuccess;
    static engine::Event<> OnGooglePlayGamesLogInFailed;
    static engine::Event<> OnGooglePlayGamesLogOutSuccess;

    bool managerStates[3] = {false, false, false};
    engine::ui::Text* signInLabel = nullptr;

    void Init() override;

    bool IsLoggedInToGooglePlay() const;
    std::string GetPlayerId() const;
    void GooglePlayGamesLogIn();
    void GooglePlayGamesLogOut();
    void SetLoggedOutState();
    void SetSignInLabel(engine::ui::Text* _signInLabel);
    void UpdateSignInLabel();
    bool SigningIn() const { return managerStates[static_cast<int>(MANAGER_STATE::LOGGING_IN_TO_GOOGLE_PLAY)]; }

    void OnAdConsentInitialized();
    void OnGlobalManagersInitialized();

    // The service's client; inactive (every call fails) until consent is settled.
    engine::GamesService& Games() { return games; }
    const engine::GamesService& Games() const { return games; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The games service is there: the device has it and an address is set.
    bool ServicesAvailable() const;
    void SetManagerState(MANAGER_STATE state, bool on) { managerStates[static_cast<int>(state)] = on; }

    engine::GamesService games;
};
