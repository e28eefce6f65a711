#pragma once
// The game's calls into online services that this build has no client for:
// achievement unlocks and the services' own leaderboard and achievement
// screens. A call whose handler is unset reaches nothing and
// the flow goes on, as it does for a signed-out player; the services plug
// their handlers in here once they exist (tests plug in recorders).
#include <functional>
#include <string>

enum class ACHIEVEMENT : int { NONE = 0, SCORE_500 = 1, SCORE_1000 = 2, SCORE_2000 = 3, JUMP_10 = 4, BOOST_10 = 5 };

struct GameServices {
    static inline std::function<void(ACHIEVEMENT)> completeAchievement;
    static inline std::function<void()> showLeaderboards;
    static inline std::function<void()> showAchievements;

    static void CompleteAchievement(ACHIEVEMENT achievement) {
        if (completeAchievement) completeAchievement(achievement);
    }
    static void ShowLeaderboards() {
        if (showLeaderboards) showLeaderboards();
    }
    static void ShowAchievements() {
        if (showAchievements) showAchievements();
    }
    static void Reset() { completeAchievement = {}, showLeaderboards = {}, showAchievements = {}; }
};
