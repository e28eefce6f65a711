#pragma once
// The player's two scores: the best of a single run and the running total
// of all runs, kept in the save file under leaderboard_1 and leaderboard_2
// and reported to the games service's boards while the player is signed
// in. It also loads one page of the single-run board, and the display names
// of the players on it, for the game-end menu's panel.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"
#include "platform/core/Event.h"
#include "platform/games/GamesService.h"

enum class LEADERBOARD_ID : int { NONE = 0, GAME_MODE_1_SINGLE = 1, GAME_MODE_1_TOTAL = 2 };

// One row of a loaded page.
struct LeaderboardScore {
    std::string playerId;
    int64_t scoreLong = 0;
    int rank = 0;
    int64_t date = 0;  // Unix seconds when the score was set
};

struct Leaderboard {
    LEADERBOARD_ID id = LEADERBOARD_ID::NONE;
    int64_t score = 0;          // the stored best single score, or the total
    bool isTotalScore = false;  // true: new scores are added
    std::string GooglePlayId;   // the service's board id
    std::vector<LeaderboardScore> scores;  // the last page loaded
    bool scoresLoaded = false;  // a page was loaded since the game started
};

class LeaderboardsManager : public GenericSingleton<LeaderboardsManager> {
public:
    enum class MANAGER_STATE : int { NONE = 0, SENDING_SCORE = 1, LOADING_LEADERBOARD = 2 };

    // A page load has finished, with or without new names.
    static engine::Event<> OnLeaderboardUsernamesUpdated;

    LeaderboardsManager();

    bool managerStates[3] = {false, false, false};
    std::vector<Leaderboard> leaderboards;
    std::map<std::string, std::string> leaderboardUserNames;
    engine::GamesStart leaderboardStart = engine::GamesStart::Player;
    engine::GamesSpan leaderboardTime = engine::GamesSpan::Daily;

    static constexpr int kPageRows = 100;

    void Init() override;

    Leaderboard* GetLeaderboardById(LEADERBOARD_ID _leaderboard);
    int GetLeaderboardIndexById(LEADERBOARD_ID _leaderboard) const;
    // Stores a run's score: a total grows by it, a best is replaced only by
    // a higher one; reported while signed in. Scores of 0 or less change nothing.
    void SaveAndSendScore(LEADERBOARD_ID _leaderboard, int64_t _score);
    void GetLeaderboardData(LEADERBOARD_ID _leaderboard, engine::GamesStart _leaderboardStart,
                            engine::GamesSpan _leaderboardTime);
    void GetLeaderboardUsernames(const std::vector<LeaderboardScore>* _leaderboardScores);
    std::string GetUsername(const std::string& _id) const;
    void ShowLeaderboards();

    bool Loading() const { return State(MANAGER_STATE::LOADING_LEADERBOARD); }
    bool State(MANAGER_STATE state) const { return managerStates[static_cast<int>(state)]; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadScores();
    void SetState(MANAGER_STATE state, bool on) { managerStates[static_cast<int>(state)] = on; }
    void FinishLoading();
    void StorePage(LEADERBOARD_ID id, const engine::GamesPage& page);
};
