#pragma once
// The game's five achievements on the games service. Each keeps the
// progress the service has confirmed (0 to 100, 100 = unlocked) in the save
// file under achievement_N; an unlock is reported only while the player is
// signed in and only when it is more than the confirmed progress, so an
// achievement the service has confirmed is never sent again, also after a
// restart. The records are written back each time the game goes to the
// background.
#include <functional>
#include <string>
#include <vector>

#include "app/frame/GenericSingleton.h"

enum class ACHIEVEMENT : int { NONE = 0, SCORE_500 = 1, SCORE_1000 = 2, SCORE_2000 = 3, JUMP_10 = 4, BOOST_10 = 5 };

struct Achievement {
    ACHIEVEMENT id = ACHIEVEMENT::NONE;
    float progress = 0.0f;     // confirmed by the service, percent
    std::string GooglePlayId;  // the service's id
};

class AchievementsManager : public GenericSingleton<AchievementsManager> {
public:
    AchievementsManager();

    std::vector<Achievement> achievements;
    std::string StringVar;

    // Every unlock the game reaches, signed in or not (the driver and tests watch it).
    static inline std::function<void(ACHIEVEMENT)> onUnlockReached;

    void Init() override;

    Achievement* GetAchievementById(ACHIEVEMENT _achievement);
    int GetAchievementIndexById(ACHIEVEMENT _achievement) const;
    void SetAchievementProgress(ACHIEVEMENT _achievement, float _progress);
    void CompleteAchievement(ACHIEVEMENT _achievement);
    void ShowAchievements();

    void OnStorageManagerInitialized();
    void OnGameWentToBackground();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::string& Key(const Achievement& achievement);
};
