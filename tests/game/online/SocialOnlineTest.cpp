// The games service through the whole headless game against a real
// velmora-server on a loopback port: the sign-in and its dialog, scores
// reported and the game-end menu's leaderboard panel, achievements with
// their confirmed progress, and the record button.
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "MenuFlow.h"
#include "app/frame/LaunchOptions.h"
#include "data/LocalizationManager.h"
#include "device/HardwareManager.h"
#include "platform/games/SignInDialog.h"
#include "platform/net/ServiceCredentials.h"
#include "platform/notify/NotificationService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AchievementsManager.h"
#include "services/LeaderboardsManager.h"
#include "services/ScreenRecordingManager.h"
#include "services/SocialManager.h"
#include "support/ServiceUnderTest.h"
#include "ui/SystemLinkHandler.h"
#include "ui/UIScrollView.h"

namespace {

using velmora::testing::Player;
using velmora::testing::ServiceUnderTest;
using velmora::testing::StoreKind;

// Compares three views of a result: what the game's managers hold, what the menus show, and what
// the service stored or logged. BeforeLaunch starts a server and hands its address to the game; a
// typical test then signs in through the dialog, ends a run with a chosen score and waits. Frames
// are stepped by hand while answers arrive in real time, so tests poll with StepUntilAnswered or
// Settle before they look. The sign-in fills `me`, which the helpers that query the service for a
// score or a progress depend on.
const std::vector<std::string> kNoRateLimits{"--address-rate", "100000", "--player-rate", "100000"};

// Tests count requests and rows from zero, which relies on each of them having a ServiceUnderTest
// of its own.
class SocialOnlineTest : public MenuFlow {
protected:
    void BeforeLaunch() override {
        // The service has to be up first, because its address goes into the launch options the
        // game starts with. The raised rates keep it from refusing the quick run of requests a
        // test sends.
        service = std::make_unique<ServiceUnderTest>(StoreKind::Sqlite, kNoRateLimits, "game");
        engine::NotificationService::Use(nullptr);
        // Puts the system's launcher aside, so a link the game opens does not start a browser on
        // the machine; TearDown brings it back.
        SystemLinkHandler::SetLauncher({});
        LaunchOptions::Get().serviceUrl = service->BaseUrl();
    }
    void TearDown() override {
        // Has to come before the service is killed. The null check covers a set-up that stopped
        // before the service was made.
        if (HasFailure() && service) std::cerr << "server log:\n" << service->Log();
        // The game still holds its connections open, which a stopping server
        // would wait out; nothing of the server is looked at any more.
        if (service) service->Kill();
        // The launch options, the launcher and the unlock hook are shared by the whole process and
        // outlive the fixture. Left as they are, they would carry this test's address and hooks
        // into the next one.
        LaunchOptions::Get() = LaunchOptions{};
        SystemLinkHandler::UseSystemLauncher();
        AchievementsManager::onUnlockReached = nullptr;
        MenuFlow::TearDown();
    }

    SocialManager& Social() { return SocialManager::Instance(); }
    LeaderboardsManager& Boards() { return LeaderboardsManager::Instance(); }
    // A reference into the manager, not a copy, so a test can also write to the board, as the one
    // with made-up ranks does.
    Leaderboard& Single() { return *Boards().GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_SINGLE); }
    Leaderboard& Total() { return *Boards().GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_TOTAL); }

    // The service answers in real time while the frames run: step with a
    // little sleep until the condition holds, at most a few seconds.
    bool StepUntilAnswered(const std::function<bool()>& condition, double seconds = 5.0) {
        // The limit is real time, not a number of frames, because the answer comes over a real
        // connection. The condition is tried before each step, so one that already holds costs no
        // frame, and once more at the end, so an answer to the last step still counts. The 2 ms
        // sleep keeps the game's clock from running far ahead of the service.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (condition()) return true;
            game.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }
    // Lets every answer in flight come in.
    void Settle(double seconds = 0.3) {
        // A condition that never holds makes this a fixed wait: it takes the full time even with
        // nothing in flight. That suits tests which must show that something did not happen.
        StepUntilAnswered([] { return false; }, seconds);
    }

    // Null while no dialog is shown, so it serves both to wait for the dialog and to check that it
    // is gone. Ask again after stepping instead of keeping the pointer.
    engine::SignInDialog* Dialog() { return Social().Games().ShownDialog(); }

    // The first launch's own offer, accepted with the proposed name.
    void SignInWithTheDialog() {
        // Nothing is clicked to open the dialog, as the first launch brings it up by itself. A
        // test that has already cancelled this offer cannot use the helper, because it is made
        // only once.
        ASSERT_TRUE(StepUntilAnswered([&] { return Dialog() != nullptr; })) << "the first launch offers the sign-in";
        ASSERT_TRUE(Click(engine::SignInDialog::kOkButton));
        ASSERT_TRUE(StepUntilAnswered([&] { return Social().IsLoggedInToGooglePlay(); }));
        // Taken only after the sign-in is through, when both the player id and the stored token
        // exist.
        me = {Social().GetPlayerId(), Credentials().token};
    }
    engine::ServiceCredentials Credentials() {
        // Loads what the sign-in stored in the game's data folder for this service address. The
        // result is dereferenced at once, so an account must exist before this is called.
        return *engine::ServiceCredentials::Load(game.dataFolder, service->BaseUrl());
    }

    // A crash with no coins, the run given the score asked for, then the game-end menu.
    void EndRunWithScore(int64_t score) {
        // With coins in the wallet the crash could lead to the continue menu instead of the
        // game-end menu expected below.
        SetCoins(0);
        ASSERT_TRUE(PlayUntilCrash());
        // Written between the crash and the way to the game-end menu: earlier, play could still
        // change the score, and later it would already have been reported.
        GameManager::Instance().score = score;
        ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
    }
    // Goes between two runs of one test; the extra second lets the menu finish arriving before the
    // next run is started.
    void BackToMainMenu() {
        ASSERT_TRUE(Click("GameEndHomeButton"));
        ASSERT_EQ(State(), GAMESTATE::MAIN_MENU);
        game.Step(kSecond);
    }
    // The panel shows its page: rows, no loading icon.
    bool PanelLoaded() {
        // Loading() speaks for the manager, the rows and the icon for the menu. All three must
        // agree, so that no test reads a page that is about to be replaced. A page without rows
        // never counts as loaded.
        return !Boards().Loading() && !Ui().gameEndMenuLeaderboardRows.empty() &&
               !Ui().gameEndMenuLeaderboardScrollView->loadingIcon->Object().ActiveSelf();
    }

    // How many requests of this method and path the service has answered.
    int Requests(const std::string& methodAndPath) {
        // Counts plain text matches in the server's log, so the wording decides what is counted:
        // "POST /v1/players " with its closing space leaves out the longer paths below it, while
        // "/scores" takes in every board.
        const std::string log = service->Log();
        int count = 0;
        for (size_t at = log.find(methodAndPath); at != std::string::npos; at = log.find(methodAndPath, at + 1))
            ++count;
        return count;
    }
    // Gives 0 when the service has no entry for this player, which cannot be told apart from a
    // stored score of 0.
    int64_t ServiceScore(const std::string& board) {
        const nlohmann::json page = service->Json("GET", "/v1/boards/" + board + "?span=all-time", &me);
        return page["own"].is_object() ? page["own"]["score"].get<int64_t>() : 0;
    }
    // In percent, so 100.0 is an unlocked achievement. One the service does not list gives 0.0,
    // the same as one without progress.
    double ServiceProgress(const std::string& achievement) {
        const nlohmann::json list = service->Json("GET", "/v1/players/me/achievements", &me);
        for (const nlohmann::json& a : list["achievements"])
            if (a["achievement"] == achievement) return a["progress"].get<double>();
        return 0.0;
    }

    struct ShownRow {
        std::string rank, name, score;
        engine::Color color;
    };
    // Copies texts and colours in the order of the panel, so index 0 is the top row and the result
    // stays valid when the cells are rebuilt.
    std::vector<ShownRow> Rows() {
        std::vector<ShownRow> rows;
        for (const UIScrollViewItem* cell : Ui().gameEndMenuLeaderboardRows)
            rows.push_back({cell->itemLeaderboardRankLabel->GetText(), cell->itemLeaderboardNameLabel->GetText(),
                            cell->itemLeaderboardScoreLabel->GetText(),
                            cell->itemLeaderboardBackgroundImage->GetColor()});
        return rows;
    }
    // Gives -1 without a focused item, so a missing focus fails the comparison with a row number
    // instead of crashing the test.
    int FocusedRow() {
        const UIScrollViewItem* focused = Ui().gameEndMenuLeaderboardScrollView->GetFocusedItem();
        return focused ? focused->index : -1;
    }

    std::unique_ptr<ServiceUnderTest> service;
    // Empty until SignInWithTheDialog has run.
    Player me;
};

const engine::Color kOwnRow = engine::Color32(250, 30, 86, 255).ToColor();

// Alpha is left out. Each channel may differ by just under 0.01, about two and a half steps of
// 255, which absorbs the rounding from whole numbers to floats.
bool SameColor(const engine::Color& a, const engine::Color& b) {
    return std::abs(a.r - b.r) < 0.01f && std::abs(a.g - b.g) < 0.01f && std::abs(a.b - b.b) < 0.01f;
}

TEST_F(SocialOnlineTest, TheFirstLaunchOffersTheSignInOnceAndCancellingItIsAFailedSignIn) {
    ASSERT_TRUE(StepUntilAnswered([&] { return Dialog() != nullptr; }));
    EXPECT_TRUE(Social().SigningIn());
    // Already set while the dialog is open, so the offer counts as made before the player has
    // answered it.
    EXPECT_TRUE(Data().GetGooglePlayGamesFirstLogInDisplayed());
    const std::string proposed = Dialog()->ProposedName();
    EXPECT_FALSE(proposed.empty());
    ASSERT_TRUE(Click(engine::SignInDialog::kAnotherNameButton));
    EXPECT_NE(Dialog()->ProposedName(), proposed) << "another name is another name";

    int failures = 0;
    // The fixture is the handler's key, so Detach(this) removes just this one. It must be detached
    // before the test ends, because the event is static and the lambda refers to the local
    // counter.
    SocialManager::OnGooglePlayGamesLogInFailed.Attach(this, [&] { ++failures; });
    ASSERT_TRUE(Click(engine::SignInDialog::kCancelButton));
    // Waits on after the click, so that a second failure event or a late request would be counted
    // too.
    Settle();
    SocialManager::OnGooglePlayGamesLogInFailed.Detach(this);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_FALSE(Social().IsLoggedInToGooglePlay());
    EXPECT_FALSE(Social().SigningIn());
    EXPECT_FALSE(Data().GetGooglePlayGamesGamesLoggedIn());
    EXPECT_EQ(Ui().mainMenuGooglePlayGamesButtonSigninLabel->GetText(), LocalizationManager::Get("SIGN_IN"));
    EXPECT_EQ(Requests("POST /v1/players "), 0) << "no account is made";
}

TEST_F(SocialOnlineTest, OkMakesTheAccountAndTheButtonThenSignsOutAndInAgainAsTheSamePlayer) {
    SignInWithTheDialog();
    EXPECT_EQ(Ui().mainMenuGooglePlayGamesButtonSigninLabel->GetText(), LocalizationManager::Get("SIGN_OUT"));
    EXPECT_TRUE(Data().GetGooglePlayGamesGamesLoggedIn());
    // Copied before the sign-out, which empties the id.
    const std::string player = Social().GetPlayerId();

    ASSERT_TRUE(Click("SignInButton"));
    // Checked without waiting: signing out takes effect at once and needs no answer from the
    // service, unlike signing in again below.
    EXPECT_FALSE(Social().IsLoggedInToGooglePlay());
    EXPECT_EQ(Social().GetPlayerId(), "");
    EXPECT_EQ(Ui().mainMenuGooglePlayGamesButtonSigninLabel->GetText(), LocalizationManager::Get("SIGN_IN"));

    ASSERT_TRUE(Click("SignInButton"));
    ASSERT_TRUE(StepUntilAnswered([&] { return Social().IsLoggedInToGooglePlay(); }));
    EXPECT_EQ(Dialog(), nullptr) << "the account on this machine needs no dialog";
    EXPECT_EQ(Social().GetPlayerId(), player);
    // Still 1 after two sign-ins, because the second used the stored account instead of making
    // another.
    EXPECT_EQ(Requests("POST /v1/players "), 1);
}

TEST_F(SocialOnlineTest, TheButtonDuringAnOutstandingSignInDoesNothing) {
    ASSERT_TRUE(StepUntilAnswered([&] { return Dialog() != nullptr; }));
    const std::string proposed = Dialog()->ProposedName();
    // The dialog covers the button, so the call goes in as the button's own would.
    Ui().MainMenuGooglePlayGamesClicked();
    Ui().MainMenuGooglePlayGamesClicked();
    Settle();
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->ProposedName(), proposed) << "the one dialog stays as it was";
    EXPECT_TRUE(Social().SigningIn());
    EXPECT_FALSE(CanClick("SignInButton")) << "the dialog is over the game";
    ASSERT_TRUE(Click(engine::SignInDialog::kOkButton));
    ASSERT_TRUE(StepUntilAnswered([&] { return Social().IsLoggedInToGooglePlay(); }));
    // The launch's own offer and the two extra calls come to a single account.
    EXPECT_EQ(Requests("POST /v1/players "), 1);
}

// The single board keeps the best run and the total adds them up: after 120 and 80 they hold 120
// and 200. As 80 does not beat 120, the second run posts to the total alone, which gives 1 request
// for one board and 2 for the other.
TEST_F(SocialOnlineTest, OneHundredTwentyThenEightyKeepTheBestAndGrowTheTotalReportingOnlyTheTotalTheSecondTime) {
    SignInWithTheDialog();
    EndRunWithScore(120);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    BackToMainMenu();
    EndRunWithScore(80);
    Settle();
    EXPECT_EQ(Single().score, 120);
    EXPECT_EQ(Total().score, 200);
    EXPECT_EQ(ServiceScore("GAME_MODE_1_SINGLE"), 120);
    EXPECT_EQ(ServiceScore("GAME_MODE_1_TOTAL"), 200);
    EXPECT_EQ(Requests("POST /v1/boards/GAME_MODE_1_SINGLE/scores"), 1);
    EXPECT_EQ(Requests("POST /v1/boards/GAME_MODE_1_TOTAL/scores"), 2);
}

TEST_F(SocialOnlineTest, ARunScoringNothingStoresAndReportsNothing) {
    SignInWithTheDialog();
    EndRunWithScore(0);
    Settle();
    EXPECT_EQ(Single().score, 0);
    EXPECT_EQ(Total().score, 0);
    // The end of the path matches both boards, so 0 means that no score was posted to either.
    EXPECT_EQ(Requests("/scores"), 0);
}

TEST_F(SocialOnlineTest, ThePanelListsThePageWithMeHighlightedAndFocusedAndRanksCountingOnFromTheFirst) {
    // Two others tie at 300 (one rank for both), one is ahead.
    for (const auto& [name, score] : std::vector<std::pair<std::string, int64_t>>{
             {"Ada", 500}, {"Bo", 300}, {"Cy", 300}}) {
        // The others' scores must be stored before the run ends, since that is when the panel
        // loads its page.
        const Player other = service->CreatePlayer(name);
        service->ReportScore(other, "GAME_MODE_1_SINGLE", score);
    }
    SignInWithTheDialog();
    EndRunWithScore(250);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    const std::vector<ShownRow> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    const std::vector<std::string> ranks{"1", "2", "3", "4"}, names{"Ada", "", "", "Me"};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].rank, ranks[i]) << "row " << i;
    // The names in the two middle rows are left open: Bo and Cy tie at 300, and which comes first
    // is up to the service.
    EXPECT_EQ(rows[0].name, "Ada");
    // The player's own row reads "Me", not the name accepted in the dialog.
    EXPECT_EQ(rows[3].name, "Me");
    EXPECT_EQ(rows[3].score, "250");
    EXPECT_TRUE(SameColor(rows[3].color, kOwnRow));
    EXPECT_FALSE(SameColor(rows[1].color, rows[2].color)) << "the others' rows alternate";
    EXPECT_EQ(FocusedRow(), 3) << "the player's own row is focused";
}

TEST_F(SocialOnlineTest, APageWhoseFirstRowHasRankThreeShowsRanksThreeToSixWhateverTheServiceSaidLater) {
    SignInWithTheDialog();
    EndRunWithScore(10);
    // The real page has to be in first, or its answer could still replace the rows made up below.
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    // A page as the service might send it, in the player's own words.
    Single().scores = {{"a", 90, 3, 0}, {"b", 80, 9, 0}, {"c", 70, 9, 0}, {"d", 60, 40, 0}};
    // Redraws the panel from the made-up scores without asking the service. Only the first row's
    // rank, 3, is taken over and the others count on from it, so the given 9, 9 and 40 show as 4,
    // 5 and 6.
    Ui().UpdateGameOverLeaderboard(LEADERBOARD_ID::GAME_MODE_1_SINGLE);
    std::vector<std::string> ranks;
    for (const ShownRow& row : Rows()) ranks.push_back(row.rank);
    EXPECT_EQ(ranks, (std::vector<std::string>{"3", "4", "5", "6"}));
    EXPECT_EQ(FocusedRow(), 0) << "without the player's own row the first one is focused";
    for (const ShownRow& row : Rows()) EXPECT_FALSE(SameColor(row.color, kOwnRow));
}

TEST_F(SocialOnlineTest, AHostileDisplayNameIsShownAsItsLettersNeverAsAPicture) {
    const std::string hostile = "<sprite name=\"coin\">";
    service->ReportScore(service->CreatePlayer(hostile), "GAME_MODE_1_SINGLE", 900);
    SignInWithTheDialog();
    EndRunWithScore(40);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    // The other player's 900 stands above this run's 40, so row 0 holds the name under test.
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows()[0].name, hostile);
    const engine::ui::Text& label = *Ui().gameEndMenuLeaderboardRows[0]->itemLeaderboardNameLabel;
    EXPECT_FALSE(label.settings.richText);
    size_t sprites = 0;
    // An item with a sprite index of 0 or more is a picture; letters have a negative one. The cast
    // is there because laying out the text is not a const operation.
    for (const auto& item : const_cast<engine::ui::Text&>(label).Layout().Items()) sprites += item.sprite >= 0;
    EXPECT_EQ(sprites, 0u) << "the tag draws no coin";
}

TEST_F(SocialOnlineTest, TheTimeButtonStepsThroughTheSpansAndAPressDuringALoadOnlyRelabelsIt) {
    SignInWithTheDialog();
    EndRunWithScore(30);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    const engine::ui::Text& label = *Ui().gameEndMenuLeaderboardsTimeButtonLabel;
    EXPECT_EQ(label.GetText(), "Daily");
    // The label starts at Daily, so four presses go once round the three spans and one step
    // further. That covers the wrap from All-time to Daily and the start of a second round.
    const std::vector<std::pair<std::string, engine::GamesSpan>> steps{{"Weekly", engine::GamesSpan::Weekly},
                                                                      {"All-time", engine::GamesSpan::AllTime},
                                                                      {"Daily", engine::GamesSpan::Daily},
                                                                      {"Weekly", engine::GamesSpan::Weekly}};
    for (const auto& [text, span] : steps) {
        ASSERT_TRUE(Click("GameEndLeaderboardTimeButton"));
        EXPECT_EQ(label.GetText(), text);
        // Looked at before waiting for the answer: the old rows must already be gone while the new
        // ones are not there yet.
        EXPECT_TRUE(Ui().gameEndMenuLeaderboardScrollView->loadingIcon->Object().ActiveSelf()) << "spinning while it loads";
        EXPECT_TRUE(Ui().gameEndMenuLeaderboardRows.empty()) << "the last span's rows are gone";
        EXPECT_EQ(Boards().leaderboardTime, span);
        ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); })) << text;
    }
    // Pressed twice before the page comes: the second press relabels only.
    Ui().GameEndMenuLeaderboardTimeClicked();
    // Makes sure of the premise: no frame is stepped between the two calls, so the second one
    // falls into the running load.
    ASSERT_TRUE(Boards().Loading());
    Ui().GameEndMenuLeaderboardTimeClicked();
    // Label and loaded span part here. From Weekly the two presses take the label through All-time
    // to Daily, while the load begun by the first press stays with All-time.
    EXPECT_EQ(label.GetText(), "Daily");
    EXPECT_EQ(Boards().leaderboardTime, engine::GamesSpan::AllTime) << "the running load keeps its span";
    Settle();
    EXPECT_FALSE(Boards().Loading());

    const engine::ui::Text& start = *Ui().gameEndMenuLeaderboardsStartButtonLabel;
    ASSERT_TRUE(Click("GameEndLeaderboardStartButton"));
    EXPECT_EQ(start.GetText(), "Top");
    EXPECT_EQ(Boards().leaderboardStart, engine::GamesStart::Top);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
}

TEST_F(SocialOnlineTest, SignedOutThePanelPromptsAndTheServiceButtonsStartTheSignIn) {
    ASSERT_TRUE(StepUntilAnswered([&] { return Dialog() != nullptr; }));
    ASSERT_TRUE(Click(engine::SignInDialog::kCancelButton));
    Settle();
    EndRunWithScore(60);
    Settle();
    EXPECT_TRUE(Ui().gameEndMenuLeaderboardSignIn->ActiveInHierarchy());
    EXPECT_TRUE(Ui().gameEndMenuLeaderboardRows.empty());
    EXPECT_EQ(Total().score, 60) << "kept on the device";
    EXPECT_EQ(Requests("/scores"), 0) << "and not reported";
    // Each button has to bring the dialog up again, so it is cancelled every round to leave the
    // game signed out for the next button.
    for (const char* button : {"GameEndLeaderboardsButton", "GameEndAchievementsButton", "LeaderboardSignInButton"}) {
        ASSERT_TRUE(Click(button));
        ASSERT_TRUE(StepUntilAnswered([&] { return Dialog() != nullptr; })) << button << " starts the sign-in";
        ASSERT_TRUE(Click(engine::SignInDialog::kCancelButton));
        Settle();
        // Looks for the service's address in the last link instead of expecting that no link was
        // ever opened.
        EXPECT_EQ(SystemLinkHandler::LastOpened().find(service->BaseUrl()), std::string::npos)
            << button << " opened no page while signed out";
    }
}

TEST_F(SocialOnlineTest, SignedInTheServiceButtonsOpenItsPagesAndASignOutThereReachesThePanel) {
    SignInWithTheDialog();
    EndRunWithScore(70);
    ASSERT_TRUE(StepUntilAnswered([&] { return PanelLoaded(); }));
    EXPECT_FALSE(Ui().gameEndMenuLeaderboardSignIn->ActiveInHierarchy());
    std::vector<std::string> opened;
    // Takes the place of the system's launcher and keeps the last argument, which is the link. It
    // refers to the local list, so it is removed right after the two clicks.
    SystemLinkHandler::SetLauncher([&](const std::vector<std::string>& argv) {
        opened.push_back(argv.back());
        return true;
    });
    ASSERT_TRUE(Click("GameEndLeaderboardsButton"));
    ASSERT_TRUE(Click("GameEndAchievementsButton"));
    SystemLinkHandler::SetLauncher({});
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], service->BaseUrl() + "/boards?player=" + me.id);
    EXPECT_EQ(opened[1], service->BaseUrl() + "/players/" + me.id + "/achievements");

    // Signed out in the service's pages; back in the game, the check finds it.
    Social().Games().SignOut();
    // The sign-out went straight to Games(), past the game's own button, so the panel has not been
    // told. Coming back from a pause is what makes the game look.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // Four frames fall short of the delay and eight go past it, so the two checks enclose it: at
    // 60 frames a second they come at about 0.07 and 0.13 seconds.
    game.Step(4);
    EXPECT_FALSE(Ui().gameEndMenuLeaderboardSignIn->ActiveInHierarchy()) << "not before 0.1 seconds";
    game.Step(4);
    EXPECT_TRUE(Ui().gameEndMenuLeaderboardSignIn->ActiveInHierarchy());
    EXPECT_TRUE(Ui().gameEndMenuLeaderboardRows.empty());
    EXPECT_EQ(Ui().mainMenuGooglePlayGamesButtonSigninLabel->GetText(), LocalizationManager::Get("SIGN_IN"));
}

// The run with 499 comes first because an unlock stays: after a 500, a lower score would prove
// nothing. Both the service's record and the game's own copy are compared, since progress is kept
// in each.
TEST_F(SocialOnlineTest, FiveHundredUnlocksTheScoreAchievementAndFourNinetyNineDoesNot) {
    SignInWithTheDialog();
    EndRunWithScore(499);
    Settle();
    EXPECT_EQ(ServiceProgress("SCORE_500"), 0.0);
    EXPECT_EQ(AchievementsManager::Instance().GetAchievementById(ACHIEVEMENT::SCORE_500)->progress, 0.0f);
    BackToMainMenu();
    EndRunWithScore(500);
    Settle();
    EXPECT_EQ(ServiceProgress("SCORE_500"), 100.0);
    EXPECT_EQ(AchievementsManager::Instance().GetAchievementById(ACHIEVEMENT::SCORE_500)->progress, 100.0f);
    EXPECT_EQ(ServiceProgress("SCORE_1000"), 0.0);
}

TEST_F(SocialOnlineTest, AConfirmedUnlockIsSavedOnTheWayOutAndNeverReportedAgainAfterARestart) {
    SignInWithTheDialog();
    EndRunWithScore(1000);
    Settle();
    EXPECT_EQ(ServiceProgress("SCORE_1000"), 100.0);
    const int reports = Requests("POST /v1/achievements/");
    EXPECT_EQ(reports, 2) << "SCORE_500 and SCORE_1000";
    // Going into the pause is what saves the confirmed progress; the resume lets the test play on.
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    // Read back as the next launch would.
    AchievementsManager& achievements = AchievementsManager::Instance();
    // Clears the progress in memory, so whatever is there after the next call can only have come
    // from the save.
    for (Achievement& a : achievements.achievements) a.progress = 0.0f;
    achievements.OnStorageManagerInitialized();
    EXPECT_EQ(achievements.GetAchievementById(ACHIEVEMENT::SCORE_1000)->progress, 100.0f);
    // Never earned, so it must stay at 0; reading the save does not simply mark everything as
    // done.
    EXPECT_EQ(achievements.GetAchievementById(ACHIEVEMENT::JUMP_10)->progress, 0.0f);
    BackToMainMenu();
    // 1500 passes both thresholds again, so only the progress read back keeps the game from
    // posting them a second time.
    EndRunWithScore(1500);
    Settle();
    EXPECT_EQ(Requests("POST /v1/achievements/"), reports) << "nothing new to report";
}

TEST_F(SocialOnlineTest, TheRecordButtonStaysVisibleAndGreyedSignedInOrOut) {
    EXPECT_TRUE(Ui().screenrecordButton->Object().ActiveInHierarchy());
    EXPECT_FALSE(Ui().screenrecordButton->interactable);
    SignInWithTheDialog();
    Settle(0.1);
    EXPECT_TRUE(Ui().screenrecordButton->Object().ActiveInHierarchy());
    EXPECT_FALSE(Ui().screenrecordButton->interactable) << "no camera or microphone for the overlay";
    EXPECT_EQ(Ui().screenrecordButtonIcon->stateTint.a, Ui().screenrecordButton->colors.disabled.a) << "its dot greyed too";
    // This is why the button looks the same signed in or out: without support for recording, the
    // sign-in has nothing to enable.
    EXPECT_FALSE(ScreenRecordingManager::Instance().screenRecordingSupported);
    ASSERT_TRUE(Click("PlayButton"));
    // Being greyed and being hidden are separate: the disabled button stays in the menu and goes
    // away only when a run starts.
    EXPECT_FALSE(Ui().screenrecordButton->Object().ActiveInHierarchy()) << "hidden while a run is played";
}

}  // namespace
