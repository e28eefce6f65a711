/*
 * Carries sign-in, scores, profiles and achievements between the game and the service client,
 * translating results into the game's own types. Authenticate takes one of two paths: stored
 * credentials are checked with the service, or a reachable service leads to the dialog and then to
 * a new account; both end in Finish. The authenticating flag spans that whole chain, dialog
 * included, while authenticated gates the score, profile, achievement and page calls. Activate has
 * to come before a sign-in can succeed, since the client made in the constructor has an empty
 * address.
 */
#include "platform/games/GamesService.h"

#include "platform/games/SignInDialog.h"
#include "platform/net/HttpClient.h"
#include "platform/net/ServiceClient.h"
#include "platform/net/ServiceCredentials.h"

namespace engine {

namespace {

ServiceSpan ToServiceSpan(GamesSpan span) {
    return span == GamesSpan::Daily ? ServiceSpan::Daily : span == GamesSpan::Weekly ? ServiceSpan::Weekly
                                                                                      : ServiceSpan::AllTime;
}

GamesScore ToScore(const ServiceScoreRow& row) { return {row.player, row.score, row.rank, row.time}; }

// The service no longer knows the stored account (its store was reset, the
// token withdrawn): only then is a new account made.
bool AccountRefused(const HttpResponse& response) {
    // Status Ok only means that an HTTP answer arrived; the code tells what it was. A timeout or a
    // 500 therefore keeps the stored account, and the sign-in just fails.
    return response.status == HttpStatus::Ok && (response.code == 401 || response.code == 403);
}

}  // namespace

// ownClient is built on *ownHttp, so ownHttp has to be declared before it in the class: members
// are built in that order and destroyed in reverse.
GamesService::GamesService()
    : ownHttp(std::make_unique<HttpClient>()), ownClient(std::make_unique<ServiceClient>(*ownHttp, "")),
      http(ownHttp.get()), client(ownClient.get()) {}

GamesService::~GamesService() {
    // The dialog lives among the kept scene objects and can outlast this service; its onGone
    // captures this and must not run afterwards.
    if (dialog) dialog->onGone = nullptr;
}

// Both are borrowed, so they have to live as long as this service uses them. The constructor's own
// pair stays allocated but idle.
void GamesService::Activate(HttpClient& launchHttp, ServiceClient& launchClient, const std::string& folder) {
    saveFolder = folder;
    http = &launchHttp;
    client = &launchClient;
}

bool GamesService::Active() const { return client->Configured(); }

void GamesService::SetPageOpener(std::function<bool(std::string_view)> opener) { pageOpener = std::move(opener); }

std::string GamesService::LocalPlayerId() const {
    return authenticated && client->Credentials() ? client->Credentials()->player : std::string();
}

// Borrows the HTTP client's failure path to get a callback in a later frame. The response is
// ignored, so the answer can also be a success, as for a player already signed in.
void GamesService::FailSoon(std::function<void()> answer) {
    http->FailSoon(HttpStatus::NoNetwork, "not signed in",
                   [answer = std::move(answer)](const HttpResponse&) { answer(); });
}

void GamesService::Finish(std::function<void(bool)>& done, bool success) {
    // Cleared first, so that done may call Authenticate again at once.
    authenticating = false;
    if (done) done(success);
}

void GamesService::Authenticate(std::function<void(bool)> done) {
    // Answered without Finish, which would clear the flag of the sign-in still running.
    if (authenticating || !Active()) {
        FailSoon([done] {
            if (done) done(false);
        });
        return;
    }
    authenticating = true;
    if (authenticated) {
        FailSoon([this, done]() mutable { Finish(done, true); });
        return;
    }
    if (ServiceCredentials::Load(saveFolder, client->BaseUrl()))
        SignInWithAccount(std::move(done));
    else
        SignInNewPlayer(std::move(done));
}

void GamesService::SignInWithAccount(std::function<void(bool)> done) {
    client->SetCredentials(ServiceCredentials::Load(saveFolder, client->BaseUrl()));
    client->Me([this, done](const ServiceResult<ServiceProfile>& result) mutable {
        // An answer that comes after SignOut finds no credentials and cannot sign the player back
        // in.
        if (result.Ok() && client->Credentials() && result.value->player == client->Credentials()->player) {
            authenticated = true;
            playerName = result.value->name;
            Finish(done, true);
            return;
        }
        // Taken off before either way on: after a failure nothing more goes out under this
        // account, and a new player is made without the old token.
        client->SetCredentials(std::nullopt);
        if (AccountRefused(result.response)) {
            SignInNewPlayer(std::move(done));
            return;
        }
        Finish(done, false);
    });
}

void GamesService::SignInNewPlayer(std::function<void(bool)> done) {
    // The dialog only comes up when the service is there to make the account.
    client->Health([this, done](const ServiceResult<Nothing>& health) mutable {
        if (!health.Ok()) {
            Finish(done, false);
            return;
        }
        // Finish waits for OK or Cancel, so a second Authenticate meanwhile answers false.
        Dialog().Show(
            language, nameSeed,
            [this, done](const std::string& name) mutable { CreateAccount(name, std::move(done)); },
            [this, done]() mutable { Finish(done, false); });
    });
}

void GamesService::CreateAccount(const std::string& name, std::function<void(bool)> done) {
    client->CreatePlayer(name, [this, name, done](const ServiceResult<ServiceCredentials>& result) mutable {
        std::string error;
        // The session starts only after the credentials are saved, because the next launch finds
        // the account through that file.
        if (!result.Ok() || !result.value->Save(saveFolder, error)) {
            Finish(done, false);
            return;
        }
        client->SetCredentials(*result.value);
        authenticated = true;
        playerName = name;
        Finish(done, true);
    });
}

void GamesService::SignOut() {
    authenticated = false;
    playerName.clear();
    client->SetCredentials(std::nullopt);
}

SignInDialog& GamesService::Dialog() {
    if (!dialog) {
        dialog = &SignInDialog::Create();
        dialog->onGone = [this] { dialog = nullptr; };
    }
    return *dialog;
}

SceneObject& GamesService::DialogObject() { return Dialog().Root(); }

SignInDialog* GamesService::ShownDialog() const { return dialog && dialog->Showing() ? dialog : nullptr; }

void GamesService::ReportScore(const std::string& board, int64_t score, std::function<void(bool)> done) {
    if (!authenticated) return FailSoon([done] { if (done) done(false); });
    client->ReportScore(board, score, [done](const ServiceResult<Nothing>& result) {
        if (done) done(result.Ok());
    });
}

void GamesService::LoadScores(const std::string& board, GamesStart start, int rows, GamesSpan span,
                              std::function<void(const GamesPage&)> done) {
    if (!authenticated) return FailSoon([done] { if (done) done(GamesPage{}); });
    client->LoadPage(board, ToServiceSpan(span), start == GamesStart::Top ? ServiceStart::Top : ServiceStart::Player,
                     rows, [done](const ServiceResult<ServicePage>& result) {
                         GamesPage page;
                         if (result.Ok()) {
                             // Tells a board with no scores from a failed load; both have empty
                             // rows.
                             page.valid = true;
                             for (const ServiceScoreRow& row : result.value->rows) page.rows.push_back(ToScore(row));
                             if (result.value->own) page.own = ToScore(*result.value->own);
                         }
                         if (done) done(page);
                     });
}

void GamesService::LoadProfiles(const std::vector<std::string>& players,
                                std::function<void(const std::vector<GamesProfile>&)> done) {
    if (!authenticated || players.empty()) return FailSoon([done] { if (done) done({}); });
    client->Profiles(players, [done](const ServiceResult<std::vector<ServiceProfile>>& result) {
        std::vector<GamesProfile> profiles;
        if (result.Ok())
            for (const ServiceProfile& p : *result.value) profiles.push_back({p.player, p.name});
        if (done) done(profiles);
    });
}

void GamesService::ReportAchievement(const std::string& achievement, double percent, std::function<void(bool)> done) {
    if (!authenticated) return FailSoon([done] { if (done) done(false); });
    client->ReportAchievement(achievement, percent, [done](const ServiceResult<ServiceAchievement>& result) {
        if (done) done(result.Ok());
    });
}

bool GamesService::ShowLeaderboards() {
    const std::string address = client->LeaderboardsPageUrl();
    // The tests run left to right, so the opener is called only for a signed-in player with a page
    // address, and its own answer is returned.
    return authenticated && !address.empty() && pageOpener && pageOpener(address);
}

bool GamesService::ShowAchievements() {
    const std::string address = client->AchievementsPageUrl();
    return authenticated && !address.empty() && pageOpener && pageOpener(address);
}

// The initialiser fills CaptureCapabilities by position, so reordering its fields would silently
// change what is reported.
void GamesService::GetCaptureCapabilities(std::function<void(bool, const CaptureCapabilities&)> done) const {
    // Storage, the file mode and the SD quality are there; a camera and a
    // microphone for the overlay are not.
    const CaptureCapabilities desktop{false, false, true, true, true};
    if (done) done(Active(), desktop);
}

bool GamesService::IsCaptureSupported() const { return false; }

void GamesService::IsCaptureAvailable(std::function<void(bool, bool)> done) const {
    if (done) done(Active(), false);
}

}  // namespace engine
