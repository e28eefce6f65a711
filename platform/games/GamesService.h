#pragma once
// The games service the game signs in to: Velmora Online (velmora-server)
// through the service client. It gives the operations the game's sign-in,
// leaderboards, achievements and recording check rely on, and nothing of
// the game's rules: which board, when to sign in, what to show, are the
// game's.
//
// Signing in: a player who has an account on this machine (the service
// account file) is signed in once the service confirms it; otherwise the
// service's own sign-in dialog proposes a name and, on OK, the service
// makes the account. Signing out forgets the session, not the account, so
// the next sign-in is the same player again, without the dialog.
//
// Every answer comes through its callback on the main thread, in a later
// frame, also when the player is signed out or the service is not there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class HttpClient;
class ServiceClient;
class SceneObject;
class SignInDialog;

struct GamesScore {
    std::string player;
    int64_t value = 0;
    int64_t rank = 0;
    int64_t time = 0;  // Unix seconds when the score was reached
};

struct GamesPage {
    bool valid = false;
    std::vector<GamesScore> rows;
    std::optional<GamesScore> own;  // the signed-in player's row, when the board has one
};

struct GamesProfile {
    std::string player;
    std::string name;
};

enum class GamesStart { Top, Player };
enum class GamesSpan { Daily, Weekly, AllTime };

// What the device offers the service's recording overlay.
struct CaptureCapabilities {
    bool camera = false;
    bool microphone = false;
    bool writeStorage = false;
    bool fileCapture = false;
    bool qualitySd = false;
};

class GamesService {
public:
    GamesService();
    ~GamesService();
    GamesService(const GamesService&) = delete;
    GamesService& operator=(const GamesService&) = delete;

    // Talks to the service through the launch's client (the player's
    // credentials go on it while signed in, so everything the game sends
    // travels as the player); saveFolder keeps the account file. Until then
    // every call fails, as it does when the client has no service address.
    void Activate(HttpClient& http, ServiceClient& client, const std::string& saveFolder);
    bool Active() const;
    // Opens the service's web pages (its leaderboard and achievement screens).
    void SetPageOpener(std::function<bool(std::string_view address)> opener);
    // The texts and proposed names of the sign-in dialog: a two-letter code.
    void SetLanguage(std::string code) { language = std::move(code); }
    // The first name the dialog proposes is drawn from this.
    void SetNameSeed(uint64_t seed) { nameSeed = seed; }

    bool IsAuthenticated() const { return authenticated; }
    // Empty unless signed in.
    std::string LocalPlayerId() const;
    std::string LocalPlayerName() const { return authenticated ? playerName : std::string(); }
    // Signs the local player in, showing the sign-in dialog when there is no
    // account yet; false when cancelled, refused or the service cannot be
    // reached. A call while one is running answers false.
    void Authenticate(std::function<void(bool success)> done);
    void SignOut();
    // The sign-in dialog while it is up (for the driver and tests), else null.
    SignInDialog* ShownDialog() const;
    // The dialog's root object, made hidden if it is not there yet: the game
    // keeps its own 3D menu objects out of the way while it shows.
    SceneObject& DialogObject();

    void ReportScore(const std::string& board, int64_t score, std::function<void(bool success)> done);
    void LoadScores(const std::string& board, GamesStart start, int rows, GamesSpan span,
                    std::function<void(const GamesPage&)> done);
    void LoadProfiles(const std::vector<std::string>& players, std::function<void(const std::vector<GamesProfile>&)> done);
    void ReportAchievement(const std::string& achievement, double percent, std::function<void(bool success)> done);
    // The service's own screens, in the system browser; false when nothing opened.
    bool ShowLeaderboards();
    bool ShowAchievements();

    // Video capture. The service's recording overlay needs a camera and a
    // microphone, which it finds on no desktop: it offers capture, reports
    // the capabilities, and never calls capture supported.
    bool OffersVideoCapture() const { return Active(); }
    void GetCaptureCapabilities(std::function<void(bool success, const CaptureCapabilities&)> done) const;
    bool IsCaptureSupported() const;
    void IsCaptureAvailable(std::function<void(bool success, bool available)> done) const;
    void ShowCaptureOverlay() {}

private:
    void SignInWithAccount(std::function<void(bool)> done);
    void SignInNewPlayer(std::function<void(bool)> done);
    void CreateAccount(const std::string& name, std::function<void(bool)> done);
    void Finish(std::function<void(bool)>& done, bool success);
    void FailSoon(std::function<void()> answer);
    SignInDialog& Dialog();

    // Offline until activated.
    std::unique_ptr<HttpClient> ownHttp;
    std::unique_ptr<ServiceClient> ownClient;
    HttpClient* http = nullptr;
    ServiceClient* client = nullptr;
    std::string saveFolder;
    std::string language = "en";
    uint64_t nameSeed = 1;
    bool authenticated = false;
    bool authenticating = false;
    std::string playerName;
    std::function<bool(std::string_view)> pageOpener;
    SignInDialog* dialog = nullptr;
};

}  // namespace engine
