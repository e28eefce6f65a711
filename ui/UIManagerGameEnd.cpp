// The game-end menu: the run's score, the best score or the new-highscore
// note, and the buttons for home, the gift, sharing a picture of the score,
// rating the game and the services' leaderboard and achievement screens.
// There is no replay button: a new run starts from the main menu.
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "data/DataManager.h"
#include "data/LocalizationManager.h"
#include "data/StorageManager.h"
#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticsManager.h"
#include "services/AchievementsManager.h"
#include "services/LeaderboardsManager.h"
#include "services/SocialManager.h"
#include "ui/ScreenshotManager.h"
#include "ui/ShareSheet.h"
#include "ui/SystemLinkHandler.h"
#include "ui/UIManager.h"

namespace {

constexpr float kHighscoreSoundDelay = 0.7f;
constexpr float kScreenshotDelay = 0.1f;
struct ScoreAchievement {
    int64_t score;
    ACHIEVEMENT achievement;
};
// Every entry is tested on its own, so one run can complete several: a score of 1200 completes the
// first two but not the third. It is the score of the single run that counts, not a sum over runs.
constexpr ScoreAchievement kScoreAchievements[] = {
    {500, ACHIEVEMENT::SCORE_500}, {1000, ACHIEVEMENT::SCORE_1000}, {2000, ACHIEVEMENT::SCORE_2000}};

// Lets the menu fill its labels without checking each one; a label that is absent is skipped.
void SetLabel(engine::ui::Text* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

// A missing leaderboard or a score that is not positive counts as 0. The first run that scores
// anything is therefore a new highscore, while a run of 0 is not.
int64_t UIManager::BestScore() const {
    const Leaderboard* single = LeaderboardsManager::Instance().GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_SINGLE);
    return single && single->score > 0 ? single->score : 0;
}

// Puts the track back to its demo state, fills the labels and reports the scores, then shows the
// menu. Scores, achievements and the share text belong to MODE_1 only; the buttons, the menu and
// the state are set for every mode.
void UIManager::ShowGameEndMenu(bool _shouldShowVideo) {
    GameManager& game = GameManager::Instance();
    game.ResetGameArea();
    DataManager::Instance().AddPlayedGame();
    if (ingameScoreLabel) ingameScoreLabel->SetText("");
    game.CreateDemoRoom();
    if (game.gameMode == GAME_MODE::MODE_1) {
        LeaderboardsManager& boards = LeaderboardsManager::Instance();
        const int64_t score = game.score;
        // Read before the run's score is handed to the leaderboard, so that the comparison below
        // is against earlier runs.
        const int64_t best = BestScore();
        if (gameEndMenuLeaderboardSignIn)
            gameEndMenuLeaderboardSignIn->SetActive(!SocialManager::Instance().IsLoggedInToGooglePlay());
        std::string bestText;
        // Strictly less: with a best of 800, a run of 800 shows the old highscore and only 801
        // counts as a new one.
        if (best < score) {
            // The report of the new best reloads the page by itself.
            SetLeaderboardLoading();
            boards.SaveAndSendScore(LEADERBOARD_ID::GAME_MODE_1_SINGLE, score);
            bestText = LocalizationManager::Get("NEW_HIGHSCORE");
            AudioManager::Instance().PlaySound(SOUND::HIGHSCORE, kHighscoreSoundDelay, false);
        } else {
            bestText = LocalizationManager::Get("HIGHSCORE") + ": " + std::to_string(best);
            const Leaderboard* single = boards.GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_SINGLE);
            // Without a new best nothing else asks for the page here, so it is requested unless it
            // is already loaded. The button label is set to match the daily span being requested.
            if (single && !single->scoresLoaded) {
                SetLeaderboardLoading();
                SetLabel(gameEndMenuLeaderboardsTimeButtonLabel, "Daily");
                boards.GetLeaderboardData(LEADERBOARD_ID::GAME_MODE_1_SINGLE, engine::GamesStart::Player,
                                          engine::GamesSpan::Daily);
            }
        }
        SetLabel(gameEndMenuBestScoreLabel, bestText);
        // The shareScreenshot labels are a separate set for the shared picture. They are filled
        // now, together with the menu's own, so both show the same run.
        SetLabel(shareScreenshotBestScoreLabel, bestText);
        // Sent in both cases, whether or not the run was a new best. It passes this run's score,
        // not a sum.
        boards.SaveAndSendScore(LEADERBOARD_ID::GAME_MODE_1_TOTAL, score);
        SetLabel(gameEndMenuScoreLabel, std::to_string(score));
        SetLabel(shareScreenshotScoreLabel, std::to_string(score));
        SetLabel(shareScreenshotLevelLabel,
                 LocalizationManager::Get("LEVEL") + " " + std::to_string(DataManager::Instance().GetPlayerLevel()));
        // Built while the score is at hand and kept in a member, because GameEndShareScreenshot
        // needs it only later, once a picture exists.
        shareText = LocalizationManager::Format(LocalizationManager::Get("SHARE_SCORE"),
                                     {std::string(GameConfig::GAME_HASHTAG), std::to_string(score)}) +
                    " " + LocalizationManager::Get("DOWNLOAD") + ": " + GameConfig::GAME_STORE_SHORT_URL + " " +
                    GameConfig::DEVELOPER_TWITTER_HANDLE;
        // The score achievements, each at its own mark.
        AchievementsManager& achievements = AchievementsManager::Instance();
        for (const auto& [mark, achievement] : kScoreAchievements)
            if (score >= mark) achievements.CompleteAchievement(achievement);
    }
    SetCurrencyButtonInteractable(true);
    SetScreenRecordButtonVisibility(true);
    SetSignInButtonActive(true);
    if (gameEndMenu) gameEndMenu->Object().SetActive(true);
    if (_shouldShowVideo) StartRoutine(WaitBeforeAd(true), "wait before ad");
    // CurrencyAmountClicked accepts a tap in this state, so from here on the coin counter can lead
    // to the inventory.
    State() = GAMESTATE::GAMEEND_MENU;
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::GameEnd_Menu);
}

// Only hides the panel. The state is left to the callers, which set their own loading state before
// calling this.
void UIManager::HideGameEndMenu() {
    if (gameEndMenu) gameEndMenu->Object().SetActive(false);
}

void UIManager::GameEndMenuHomeClicked() {
    AudioManager::Instance().PlaySound(SOUND::BACK_BUTTON_CLICK, 0.0f, false);
    // A second tap while the main menu is loading is heard but does nothing more.
    if (State() == GAMESTATE::LOADING_MAIN_MENU) return;
    State() = GAMESTATE::LOADING_MAIN_MENU;
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    HideGameEndMenu();
    ShowMainMenu();
}

// First half of sharing: it only asks for the picture. GameEndShareScreenshot does the rest from
// the picture kept by ScreenshotManager.
void UIManager::GameEndMenuShareScoreClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    HardwareManager::Instance().Vibrate(Vibration::ImpactLight);
    takingScreenshot = true;
    // The spinning icon closes itself after a while if no picture comes.
    ShowMessageOverlay("", true, ICON_LOADING, true, true);
    ScreenshotManager::Instance().TakeScreenshot(kScreenshotDelay);
}

// Second half of sharing. Each step needs the one before it: without a picture, a folder or a
// written file it returns early, so the share event and the share sheet come only after the file
// is on disk.
void UIManager::GameEndShareScreenshot() {
    const std::optional<engine::FrameImage>& picture = ScreenshotManager::Instance().screenShot;
    if (!picture) return;
    std::error_code ec;
    // Made absolute because the path is shown to the player and passed to the share sheet. The
    // error code overload reports a failure through ec instead of throwing.
    const std::filesystem::path folder =
        std::filesystem::absolute(StorageManager::Instance().GetSaveFolder(), ec);
    if (ec) return;
    // The file name is fixed, so every share writes to the same path.
    const std::string path = (folder / GameConfig::SCREENSHOT_FILE_NAME).string();
    std::string error;
    if (!engine::WritePng(path, *picture, error)) {
        std::cerr << error << "\n";
        return;
    }
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::GameEnd_Share);
    // The desktop's share sheet only opens the folder: say which picture to pass on.
    ShowMessageOverlay(LocalizationManager::Format(LocalizationManager::Get("SCREENSHOT_SAVED"), {path}), true,
                       ICON_OK, true, false);
    ShareSheet{shareText, "Velmora is awesome!", "Share your Velmora score!", path}.Open();
}

void UIManager::GameEndMenuRateGameClicked() {
    AudioManager::Instance().PlaySound(SOUND::BUTTON_CLICK, 0.0f, false);
    SystemLinkHandler::OpenAddress(GameConfig::GAME_STORE_URL);
}

