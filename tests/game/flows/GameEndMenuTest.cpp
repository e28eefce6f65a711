// The game-end menu through the headless game: the score and best-score
// labels, the best kept in the save, the played-games count, the score
// achievement, the share picture and the home and back ways out.
#include <filesystem>
#include <vector>

#include "MenuFlow.h"
#include "data/LocalizationManager.h"
#include "platform/ui/Text.h"
#include "services/AchievementsManager.h"
#include "services/LeaderboardsManager.h"
#include "ui/SystemLinkHandler.h"

namespace {

// Each test plays a real run into a crash, plants a score and an earlier best, and then checks
// what the game-end menu shows and what the game stores. EndRunWithScore is the shared way in: it
// has to set both numbers after the crash and before the menu opens, because the menu's labels and
// the new best come from them. The leaderboard accessors return references to the manager's own
// entries, so a test can write a best as well as read one. Tests that play more than one run go
// back to the main menu in between.
class GameEndMenuTest : public MenuFlow {
protected:
    Leaderboard& Single() {
        return *LeaderboardsManager::Instance().GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_SINGLE);
    }
    Leaderboard& Total() {
        return *LeaderboardsManager::Instance().GetLeaderboardById(LEADERBOARD_ID::GAME_MODE_1_TOTAL);
    }

    // Crashes with no coins, gives the run the score asked for while the
    // explosion plays, and waits for the game-end menu.
    void EndRunWithScore(int64_t score, int64_t bestBefore) {
        SetCoins(0);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test's
        // later checks still run and may fail as well.
        ASSERT_TRUE(PlayUntilCrash());
        // Set only once the ball has crashed, so it replaces whatever the run itself had earned.
        GameManager::Instance().score = score;
        Single().score = bestBefore;
        ASSERT_EQ(AfterCrash(), GAMESTATE::GAMEEND_MENU);
    }

    std::string ScoreLabel() { return Ui().gameEndMenuScoreLabel->GetText(); }
    std::string BestLabel() { return Ui().gameEndMenuBestScoreLabel->GetText(); }
};

TEST_F(GameEndMenuTest, AHigherScoreIsANewHighscoreAndBecomesTheBest) {
    const int playedBefore = Data().GetTotalPlayedGames();
    // One point above the old best is the smallest score that counts as a new one.
    EndRunWithScore(120, 119);
    EXPECT_EQ(ScoreLabel(), "120");
    EXPECT_EQ(BestLabel(), LocalizationManager::Get("NEW_HIGHSCORE"));
    EXPECT_EQ(Ui().BestScore(), 120);
    EXPECT_EQ(Data().GetTotalPlayedGames(), playedBefore + 1);
    EXPECT_EQ(Total().score, 120);
    EXPECT_TRUE(Ui().gameEndMenu->Object().ActiveInHierarchy());
    EXPECT_EQ(Ui().ingameScoreLabel->GetText(), "") << "the in-game score is cleared";
}

TEST_F(GameEndMenuTest, AnEqualScoreShowsTheOldBestAndChangesNothing) {
    // A tie is not a new best: the label keeps the plain highscore text with the old number.
    EndRunWithScore(120, 120);
    EXPECT_EQ(ScoreLabel(), "120");
    EXPECT_EQ(BestLabel(), LocalizationManager::Get("HIGHSCORE") + ": 120");
    EXPECT_EQ(Ui().BestScore(), 120);
}

TEST_F(GameEndMenuTest, AFirstRunScoringNothingIsNoHighscore) {
    EndRunWithScore(0, 0);
    EXPECT_EQ(BestLabel(), LocalizationManager::Get("HIGHSCORE") + ": 0");
    EXPECT_EQ(Total().score, 0) << "a run scoring 0 is not stored";
}

TEST_F(GameEndMenuTest, TheBestScoreIsKeptInTheSaveFile) {
    EndRunWithScore(321, 0);
    // Read back as the next launch would.
    Single().score = 0;
    // The score in memory was just set to 0, so the 321 below can only come from what Init()
    // loads.
    LeaderboardsManager::Instance().Init();
    EXPECT_EQ(Single().score, 321);
    EXPECT_EQ(Ui().BestScore(), 321);
}

TEST_F(GameEndMenuTest, EachScoreAchievementIsReachedAtItsMarkAndNotOnePointBelow) {
    using A = ACHIEVEMENT;
    // Each mark is tried at its exact score and one point below. The lists are cumulative and
    // compared in order: 2000 reports all three marks in a single run. Marks reached in an earlier
    // row are expected to be reported again.
    const struct {
        int64_t score;
        std::vector<ACHIEVEMENT> reached;
    } cases[] = {{499, {}},
                 {500, {A::SCORE_500}},
                 {999, {A::SCORE_500}},
                 {1000, {A::SCORE_500, A::SCORE_1000}},
                 {1999, {A::SCORE_500, A::SCORE_1000}},
                 {2000, {A::SCORE_500, A::SCORE_1000, A::SCORE_2000}}};
    // A crowded level, where an unsteered ball always crashes within seconds.
    Data().SetPlayerLevel(12);
    for (const auto& c : cases) {
        std::vector<ACHIEVEMENT> reached;
        // The callback holds a reference to this pass's local vector, so it is cleared below
        // before that vector goes out of scope.
        AchievementsManager::onUnlockReached = [&](ACHIEVEMENT a) { reached.push_back(a); };
        // A best of 10000 lies above every score in the table, so none of these runs is also a new
        // highscore.
        EndRunWithScore(c.score, 10000);
        AchievementsManager::onUnlockReached = nullptr;
        EXPECT_EQ(reached, c.reached) << "score " << c.score;
        // The next pass starts its run from the main menu, so the loop has to get back there
        // first.
        ASSERT_TRUE(Click("GameEndHomeButton"));
        ASSERT_EQ(State(), GAMESTATE::MAIN_MENU);
        game.Step(MenuFlow::kSecond);
    }
}

TEST_F(GameEndMenuTest, TheShareTextCarriesTheScoreTheHashtagAndTheStoreLink) {
    EndRunWithScore(77, 0);
    const std::string& text = Ui().shareText;
    EXPECT_NE(text.find("77"), std::string::npos) << text;
    EXPECT_NE(text.find(GameConfig::GAME_HASHTAG), std::string::npos) << text;
    EXPECT_NE(text.find(GameConfig::GAME_STORE_SHORT_URL), std::string::npos) << text;
    // A brace left in the text would be a placeholder that was never replaced.
    EXPECT_EQ(text.find("{"), std::string::npos) << "every place is filled: " << text;
}

TEST_F(GameEndMenuTest, SharingWithoutAPictureOnlyShowsTheLoadingIconForAWhile) {
    EndRunWithScore(77, 0);
    std::vector<std::vector<std::string>> launched;
    SystemLinkHandler::SetLauncher([&](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    ASSERT_TRUE(Click("GameEndShareButton"));
    EXPECT_TRUE(Ui().MessageOverlayShowing());
    game.Step(4 * kSecond);
    // The launcher is shared by the whole process, so the system one is put back before the checks
    // and later tests don't reach the local vector through it.
    SystemLinkHandler::UseSystemLauncher();
    EXPECT_FALSE(Ui().MessageOverlayShowing()) << "the overlay closes itself";
    EXPECT_TRUE(launched.empty()) << "a headless run draws no picture, so nothing is shared";
    EXPECT_FALSE(std::filesystem::exists(game.dataFolder + "/" + GameConfig::SCREENSHOT_FILE_NAME));
    EXPECT_EQ(State(), GAMESTATE::GAMEEND_MENU);
}

TEST_F(GameEndMenuTest, HomeAndTheBackKeyLeadToTheMainMenuOnce) {
    EndRunWithScore(10, 0);
    ASSERT_TRUE(Click("GameEndHomeButton"));
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_FALSE(CanClick("GameEndHomeButton")) << "a second tap finds the menu gone";
    game.Step(kSecond);

    // A second run in the same game, so that the back key is tried on a freshly opened menu.
    EndRunWithScore(10, 0);
    Back();
    EXPECT_EQ(State(), GAMESTATE::MAIN_MENU);
    EXPECT_FALSE(Ui().gameEndMenu->Object().ActiveInHierarchy());
}

}  // namespace
