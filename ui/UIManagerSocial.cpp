// The sign-in button, the game-end menu's leaderboard panel and the
// screen-record button: what the menus show of the games service.
#include <string>
#include <vector>

#include "device/AudioManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AchievementsManager.h"
#include "services/LeaderboardsManager.h"
#include "services/ScreenRecordingManager.h"
#include "services/SocialManager.h"
#include "ui/UIManager.h"
#include "ui/UIScrollView.h"

namespace {

// The signed-in player's row has its own colour; the other rows take turns between the next two,
// starting with kRow.
const engine::Color kOwnRow = engine::Color32{250, 30, 86, 255}.ToColor();
const engine::Color kRow = engine::Color32{66, 117, 248, 255}.ToColor();
const engine::Color kAlternateRow = engine::Color32{44, 105, 234, 255}.ToColor();
constexpr float kLoginCheckDelaySeconds = 0.1f;

void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Anything that is neither Daily nor Weekly is labelled "All-time", which matches NextSpan, where
// such a value leads back to Daily.
const char* SpanLabel(engine::GamesSpan span) {
    return span == engine::GamesSpan::Daily ? "Daily" : span == engine::GamesSpan::Weekly ? "Weekly" : "All-time";
}

// The cycle behind the time button: Daily, Weekly, AllTime, then Daily again.
engine::GamesSpan NextSpan(engine::GamesSpan span) {
    return span == engine::GamesSpan::Daily    ? engine::GamesSpan::Weekly
           : span == engine::GamesSpan::Weekly ? engine::GamesSpan::AllTime
                                               : engine::GamesSpan::Daily;
}

}  // namespace

// The handlers capture this and are registered under it, so DetachSocialEvents must run before the
// manager goes away, or an event would call into a dead object. Logging in and logging out share
// one handler, which asks for the current status instead of relying on which event came.
void UIManager::AttachSocialEvents() {
    SocialManager::OnGooglePlayGamesLogInSuccess.Attach(this, [this] { OnGooglePlayGamesLogInStatusChanged(); });
    SocialManager::OnGooglePlayGamesLogOutSuccess.Attach(this, [this] { OnGooglePlayGamesLogInStatusChanged(); });
    LeaderboardsManager::OnLeaderboardUsernamesUpdated.Attach(this, [this] { OnLeaderboardUsernamesUpdated(); });
    ScreenRecordingManager::OnScreenRecordingSupported.Attach(this, [this] { OnScreenRecordingSupported(); });
    ScreenRecordingManager::OnScreenRecordingNotSupported.Attach(this, [this] { OnScreenRecordingNotSupported(); });
}

// Mirrors AttachSocialEvents; an event added there needs its line here too.
void UIManager::DetachSocialEvents() {
    SocialManager::OnGooglePlayGamesLogInSuccess.Detach(this);
    SocialManager::OnGooglePlayGamesLogOutSuccess.Detach(this);
    LeaderboardsManager::OnLeaderboardUsernamesUpdated.Detach(this);
    ScreenRecordingManager::OnScreenRecordingSupported.Detach(this);
    ScreenRecordingManager::OnScreenRecordingNotSupported.Detach(this);
}

// The button is a toggle on the current login status. Nothing is redrawn here: the success events
// lead to OnGooglePlayGamesLogInStatusChanged, so a failed attempt leaves the menus as they were.
void UIManager::MainMenuGooglePlayGamesClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    SocialManager& social = SocialManager::Instance();
    if (social.IsLoggedInToGooglePlay())
        social.GooglePlayGamesLogOut();
    else
        social.GooglePlayGamesLogIn();
}

void UIManager::OnGooglePlayGamesLogInStatusChanged() {
    ScreenRecordingManager::Instance().CheckScreenRecordingSupport();
    UpdateLeaderboardSignIn();
}

// Brings the leaderboard panel in line with the login status. Logged out, it shows the sign-in
// prompt over an emptied list; logged in, it hides the prompt and asks for fresh scores.
void UIManager::UpdateLeaderboardSignIn() {
    UIScrollView* view = gameEndMenuLeaderboardScrollView;
    if (!SocialManager::Instance().IsLoggedInToGooglePlay()) {
        if (gameEndMenuLeaderboardSignIn) gameEndMenuLeaderboardSignIn->SetActive(true);
        if (view) {
            view->Clear();
            view->DisableScrolling();
        }
        // The list holds plain pointers to the cells on show, so it is emptied along with the
        // view.
        gameEndMenuLeaderboardRows.clear();
        return;
    }
    if (gameEndMenuLeaderboardSignIn) gameEndMenuLeaderboardSignIn->SetActive(false);
    // The prompt is corrected in any state, but scores are requested only while the game-end menu
    // is open to show them.
    if (State() != GAMESTATE::GAMEEND_MENU) return;
    SetLeaderboardLoading();
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    // Asks with the manager's current start and time span, so signing in keeps what the player had
    // picked with the two buttons.
    boards.GetLeaderboardData(LEADERBOARD_ID::GAME_MODE_1_SINGLE, boards.leaderboardStart, boards.leaderboardTime);
}

// Waits in real time, so a time scale of zero during a pause does not hold it up. A login without
// a player id counts as logged out, since the player's own row could not be recognised.
engine::Routine UIManager::WaitAndCheckSocialLoginStatus() {
    co_await engine::WaitRealSeconds(kLoginCheckDelaySeconds);
    const SocialManager& social = SocialManager::Instance();
    if (!social.IsLoggedInToGooglePlay() || social.GetPlayerId().empty()) SocialManager::Instance().SetLoggedOutState();
}

// Used before each request for scores: old rows go, scrolling stops and the loading icon appears.
// UpdateGameOverLeaderboard ends this phase by filling the view, hiding the icon and allowing
// scrolling again.
void UIManager::SetLeaderboardLoading() {
    if (UIScrollView* view = gameEndMenuLeaderboardScrollView) {
        view->Clear();
        view->DisableScrolling();
        view->ShowLoadingIcon();
    }
    gameEndMenuLeaderboardRows.clear();
    // OnLeaderboardUsernamesUpdated draws this board when the answer arrives, so it has to name
    // the one being requested.
    gameEndMenuSelectedLeaderboard = LEADERBOARD_ID::GAME_MODE_1_SINGLE;
}

void UIManager::OnLeaderboardUsernamesUpdated() {
    // The loading state counts too, so an answer that arrives while the menu is still opening is
    // drawn and not lost.
    if (State() == GAMESTATE::GAMEEND_MENU || State() == GAMESTATE::LOADING_GAMEEND_MENU)
        UpdateGameOverLeaderboard(gameEndMenuSelectedLeaderboard);
}

void UIManager::UpdateGameOverLeaderboard(LEADERBOARD_ID _leaderBoard) {
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    const Leaderboard* board = boards.GetLeaderboardById(_leaderBoard);
    UIScrollView* view = gameEndMenuLeaderboardScrollView;
    // Tested before the view is cleared, so without scores to draw the view is left as it is.
    if (!board || board->scores.empty() || !view || !view->gridRect) return;
    view->Clear();
    const std::string me = SocialManager::Instance().GetPlayerId();
    PoolManager& pools = PoolManager::Instance();
    std::vector<UIScrollViewItem*> cells;
    UIScrollViewItem* focus = nullptr;
    int rank = 0;
    bool alternate = false;
    for (size_t i = 0; i < board->scores.size(); ++i) {
        const LeaderboardScore& row = board->scores[i];
        engine::SceneObject* object = pools.GetUIObject(UI_OBJECT::LEADERBOARD_SCROLL_VIEW_ITEM);
        UIScrollViewItem* cell = object ? object->GetComponent<UIScrollViewItem>() : nullptr;
        if (!cell) {
            // An object without the expected component goes back to the pool, so it is not lost.
            // The rows built so far are still shown.
            if (object) pools.ReturnUIObject(UI_OBJECT::LEADERBOARD_SCROLL_VIEW_ITEM, object);
            break;  // the pool holds a whole page; nothing more to show
        }
        object->SetParent(&view->gridRect->Object());
        object->SetActive(true);
        engine::Transform& t = object->GetTransform();
        // Pooled cells may carry values from earlier use. They are reset after SetParent, so that
        // they count relative to the grid.
        t.localScale = engine::Vector3(1.0f);
        t.localPosition = engine::Vector3(0.0f);
        t.localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
        cell->isLeaderboardItem = true;
        cell->index = static_cast<int>(i);
        // Ranks count on from the first row's, one a row.
        rank = i == 0 ? row.rank : rank + 1;
        // With a first row at rank 41 the labels run 41, 42, 43; the rank fields of later rows are
        // not read. Two equal scores therefore still get different ranks.
        SetLabel(cell->itemLeaderboardRankLabel, std::to_string(rank));
        SetLabel(cell->itemLeaderboardScoreLabel, std::to_string(row.scoreLong));
        engine::Color color = kOwnRow;
        // The test for an empty id keeps a row without a player id from passing as the player's
        // own when nobody is signed in.
        if (!me.empty() && row.playerId == me) {
            SetLabel(cell->itemLeaderboardNameLabel, "Me");
            focus = cell;
        } else {
            SetLabel(cell->itemLeaderboardNameLabel, boards.GetUsername(row.playerId));
            color = alternate ? kAlternateRow : kRow;
            // Flips only on other players' rows, so the player's row does not disturb the pattern:
            // other, me, other gives kRow, kOwnRow, kAlternateRow.
            alternate = !alternate;
        }
        if (cell->itemLeaderboardBackgroundImage) cell->itemLeaderboardBackgroundImage->SetColor(color);
        cells.push_back(cell);
    }
    // When the player is not on the board, the first row takes the focus. With no cells at all it
    // stays null.
    if (!focus && !cells.empty()) focus = cells.front();
    // This copy must come before the next line, which moves the vector away and leaves cells unfit
    // for further use.
    gameEndMenuLeaderboardRows = cells;
    view->SetItems(std::move(cells));
    view->initAutomatically = true;
    view->focusChild = focus;
    // Items and focus child are handed over before Init, so the view is set up with the new rows
    // and not with the earlier ones.
    view->Init(true, ORIENTATION::NONE);
    view->HideLoadingIcon();
    view->EnableScrolling();
}

void UIManager::GameEndMenuLeaderboardTimeClicked() {
    SetLeaderboardLoading();
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    // Steps on from the manager's current span. The label changes at once, ahead of the scores,
    // and the new span is passed with the request; nothing here writes leaderboardTime itself.
    const engine::GamesSpan span = NextSpan(boards.leaderboardTime);
    SetLabel(gameEndMenuLeaderboardsTimeButtonLabel, SpanLabel(span));
    boards.GetLeaderboardData(LEADERBOARD_ID::GAME_MODE_1_SINGLE, boards.leaderboardStart, span);
}

void UIManager::GameEndMenuLeaderboardStartClicked() {
    SetLeaderboardLoading();
    LeaderboardsManager& boards = LeaderboardsManager::Instance();
    // Describes the setting before the click, so the choices below are its opposite: from Player
    // the button goes to "Top" and requests from the top, otherwise it goes to "Player".
    const bool aroundPlayer = boards.leaderboardStart == engine::GamesStart::Player;
    const engine::GamesStart start = aroundPlayer ? engine::GamesStart::Top : engine::GamesStart::Player;
    SetLabel(gameEndMenuLeaderboardsStartButtonLabel, aroundPlayer ? "Top" : "Player");
    boards.GetLeaderboardData(LEADERBOARD_ID::GAME_MODE_1_SINGLE, start, boards.leaderboardTime);
}

// Only starts the login. The prompt goes away later, when the success event reaches
// UpdateLeaderboardSignIn.
void UIManager::GameEndMenuLeaderboardSignInClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    SocialManager::Instance().GooglePlayGamesLogIn();
}

void UIManager::GameEndMenuLeaderboardsClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    LeaderboardsManager::Instance().ShowLeaderboards();
}

void UIManager::GameEndMenuAchievementsClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    AchievementsManager::Instance().ShowAchievements();
}

void UIManager::ScreenrecordClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    ScreenRecordingManager::Instance().ShowOverlay();
}

// Visibility and usability are separate: the caller decides whether the button is seen, while the
// recording manager decides whether it can be pressed. The latter is read anew on each call, so a
// change of support shows only after another call.
void UIManager::SetScreenRecordButtonVisibility(bool _visible) {
    if (!screenrecordButton) return;
    screenrecordButton->interactable = ScreenRecordingManager::Instance().IsScreenRecordingEnabled();
    // The button tints only its background; the dot follows it.
    if (screenrecordButtonIcon)
        screenrecordButtonIcon->stateTint =
            screenrecordButton->interactable ? screenrecordButton->colors.normal : screenrecordButton->colors.disabled;
    screenrecordButton->Object().SetActive(_visible);
}

void UIManager::OnScreenRecordingSupported() { SetScreenRecordButtonVisibility(true); }

// The button is shown in this case as well; when recording is not enabled it appears in its
// disabled colour and cannot be pressed.
void UIManager::OnScreenRecordingNotSupported() { SetScreenRecordButtonVisibility(true); }
