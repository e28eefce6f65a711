/*
 * Loads achievement progress from storage, sends higher values to the games service and saves what
 * the service confirmed. Progress in memory changes in two places: the load once storage is up,
 * and the service's success callback. The background handler then compares memory with storage and
 * writes the differences, so a confirmation reaches storage only at the next trip to the
 * background.
 */
#include "services/AchievementsManager.h"

#include <sstream>

#include "GameSecrets.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "device/HardwareManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"

AchievementsManager::AchievementsManager()
    : achievements{{ACHIEVEMENT::SCORE_500, 0.0f, GameSecrets::GAMES_ACHIEVEMENT_SCORE_500},
                   {ACHIEVEMENT::SCORE_1000, 0.0f, GameSecrets::GAMES_ACHIEVEMENT_SCORE_1000},
                   {ACHIEVEMENT::SCORE_2000, 0.0f, GameSecrets::GAMES_ACHIEVEMENT_SCORE_2000},
                   {ACHIEVEMENT::JUMP_10, 0.0f, GameSecrets::GAMES_ACHIEVEMENT_JUMP_10},
                   {ACHIEVEMENT::BOOST_10, 0.0f, GameSecrets::GAMES_ACHIEVEMENT_BOOST_10}} {}

void AchievementsManager::Init() {
    StringVar.clear();
    StringVar.reserve(32);
    // Made on first use, storage may already be up; otherwise wait for it.
    if (StorageManager::HasInstance() && StorageManager::Instance().initialized) OnStorageManagerInitialized();
}

void AchievementsManager::OnEnable() {
    // Covers the case where storage comes up after Init; the same load then runs from this event.
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { OnStorageManagerInitialized(); });
    HardwareManager::OnGameWentToBackground.Attach(this, [this] { OnGameWentToBackground(); });
}

void AchievementsManager::OnDisable() {
    StorageManager::OnStorageManagerInitialized.Detach(this);
    HardwareManager::OnGameWentToBackground.Detach(this);
}

// The result refers to the shared StringVar, so the next call overwrites it. Both loops finish
// with one key before asking for another.
const std::string& AchievementsManager::Key(const Achievement& achievement) {
    StringVar = SaveKeys::Achievement(static_cast<int>(achievement.id));
    return StringVar;
}

void AchievementsManager::OnStorageManagerInitialized() {
    const StorageManager& storage = StorageManager::Instance();
    for (Achievement& achievement : achievements) {
        const std::string& key = Key(achievement);
        achievement.progress = storage.HasFloat(key) ? storage.LoadFloat(key) : 0.0f;
    }
    initialized = true;
}

void AchievementsManager::OnGameWentToBackground() {
    if (!StorageManager::HasInstance() || !StorageManager::Instance().initialized) return;
    StorageManager& storage = StorageManager::Instance();
    // Only what the service confirmed since the last time goes to the file,
    // in one write; a trip away with nothing new writes nothing.
    storage.BeginSaveGroup();
    for (const Achievement& achievement : achievements) {
        const std::string& key = Key(achievement);
        // A missing key counts as 0, as it does on loading, so an achievement without progress
        // gets no entry.
        const float stored = storage.HasFloat(key) ? storage.LoadFloat(key) : 0.0f;
        if (stored != achievement.progress) storage.SaveFloat(key, achievement.progress);
    }
    storage.EndSaveGroup();
}

Achievement* AchievementsManager::GetAchievementById(ACHIEVEMENT _achievement) {
    const int index = GetAchievementIndexById(_achievement);
    return index < 0 ? nullptr : &achievements[static_cast<size_t>(index)];
}

// Gives -1 for an id not in the table, NONE included, which GetAchievementById turns into nullptr.
int AchievementsManager::GetAchievementIndexById(ACHIEVEMENT _achievement) const {
    for (size_t i = 0; i < achievements.size(); ++i)
        if (achievements[i].id == _achievement) return static_cast<int>(i);
    return -1;
}

void AchievementsManager::SetAchievementProgress(ACHIEVEMENT _achievement, float _progress) {
    if (_achievement == ACHIEVEMENT::NONE || !SocialManager::Instance().IsLoggedInToGooglePlay()) return;
    Achievement* achievement = GetAchievementById(_achievement);
    // With 100 confirmed, another 100 stops here, while 50 confirmed lets 100 through. The negated
    // comparison also turns away NaN.
    if (!achievement || !(_progress > achievement->progress)) return;
    const ACHIEVEMENT id = achievement->id;
    // Progress stays as it was until the service reports success, so after a failed report of 100
    // over 0 the next call sends 100 again. The callback captures the id and looks the record up
    // anew instead of holding a pointer into the vector.
    SocialManager::Instance().Games().ReportAchievement(
        achievement->GooglePlayId, static_cast<double>(_progress), [this, id, _progress](bool success) {
            Achievement* confirmed = GetAchievementById(id);
            if (!success || !confirmed) return;
            confirmed->progress = _progress;
            // The stream writes 100 as "100", where std::to_string would give "100.000000".
            std::ostringstream progress;
            progress << _progress;
            AnalyticsManager::Instance().LogEvent(
                ANALYTICS_EVENT::Achievement_Updated,
                {{"Achievement", std::to_string(static_cast<int>(id))}, {"Progress", progress.str()}});
        });
}

void AchievementsManager::CompleteAchievement(ACHIEVEMENT _achievement) {
    // Runs before the sign-in and progress checks, so the hook also hears unlocks that are never
    // sent, and repeated ones.
    if (onUnlockReached) onUnlockReached(_achievement);
    SetAchievementProgress(_achievement, 100.0f);
}

void AchievementsManager::ShowAchievements() {
    SocialManager& social = SocialManager::Instance();
    // Signed out, this call only starts the sign-in; the list opens on a later call made once
    // signed in.
    if (!social.IsLoggedInToGooglePlay()) {
        social.GooglePlayGamesLogIn();
        return;
    }
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Achievements_Show);
    social.Games().ShowAchievements();
}
