#pragma once
// The player's two scores: the best of a single run and the running total
// of all runs, kept in the save file under leaderboard_1 and leaderboard_2.
// Reporting them to the online leaderboards needs the platform sign-in,
// which this build does not have: the player counts as signed out, so
// scores are stored and nothing is reported or loaded.
#include <cstdint>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"

enum class LEADERBOARD_ID : int { NONE = 0, GAME_MODE_1_SINGLE = 1, GAME_MODE_1_TOTAL = 2 };

struct Leaderboard {
    LEADERBOARD_ID id = LEADERBOARD_ID::NONE;
    int64_t score = 0;          // the stored best single score, or the total
    bool isTotalScore = false;  // true: new scores are added
    bool scoresLoaded = false;  // a page of the online board was loaded
};

class LeaderboardsManager : public GenericSingleton<LeaderboardsManager> {
public:
    std::vector<Leaderboard> leaderboards{
        {LEADERBOARD_ID::GAME_MODE_1_SINGLE, 0, false, false},
        {LEADERBOARD_ID::GAME_MODE_1_TOTAL, 0, true, false},
    };

    void Init() override;

    Leaderboard* GetLeaderboardById(LEADERBOARD_ID _leaderboard);
    int GetLeaderboardIndexById(LEADERBOARD_ID _leaderboard) const;
    // Stores a run's score: a total grows by it, a best is replaced only by
    // a higher one. Scores of 0 or less change nothing.
    void SaveAndSendScore(LEADERBOARD_ID _leaderboard, int64_t _score);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadScores();
};
