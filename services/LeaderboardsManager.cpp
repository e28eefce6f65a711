/*
 * Keeps the leaderboard scores in memory and mirrors them to storage. Loading happens in Init if
 * storage is already up, or when its event fires, and marks the manager initialized. Later scores
 * go through SaveAndSendScore, which updates the board and writes it back.
 */
#include "services/LeaderboardsManager.h"

#include "data/SaveKeys.h"
#include "data/StorageManager.h"

void LeaderboardsManager::Init() {
    // Made on first use, storage may already be up; otherwise wait for it.
    if (StorageManager::HasInstance() && StorageManager::Instance().initialized) LoadScores();
}

void LeaderboardsManager::OnEnable() {
    StorageManager::OnStorageManagerInitialized.Attach(this, [this] { LoadScores(); });
}

void LeaderboardsManager::OnDisable() { StorageManager::OnStorageManagerInitialized.Detach(this); }

void LeaderboardsManager::LoadScores() {
    const StorageManager& storage = StorageManager::Instance();
    for (Leaderboard& board : leaderboards) {
        const std::string key = SaveKeys::Leaderboard(static_cast<int>(board.id));
        // A board never saved before starts from 0.
        board.score = storage.HasLong(key) ? storage.LoadLong(key) : 0;
    }
    initialized = true;
}

Leaderboard* LeaderboardsManager::GetLeaderboardById(LEADERBOARD_ID _leaderboard) {
    const int index = GetLeaderboardIndexById(_leaderboard);
    // The pointer refers into the vector, so adding or removing boards would invalidate it.
    return index < 0 ? nullptr : &leaderboards[static_cast<size_t>(index)];
}

int LeaderboardsManager::GetLeaderboardIndexById(LEADERBOARD_ID _leaderboard) const {
    for (size_t i = 0; i < leaderboards.size(); ++i)
        if (leaderboards[i].id == _leaderboard) return static_cast<int>(i);
    return -1;
}

void LeaderboardsManager::SaveAndSendScore(LEADERBOARD_ID _leaderboard, int64_t _score) {
    if (_score <= 0 || _leaderboard == LEADERBOARD_ID::NONE) return;
    Leaderboard* board = GetLeaderboardById(_leaderboard);
    if (!board) return;
    // An equal best is dropped too, which avoids a needless write. With 120 stored, a best board
    // ignores 100 and becomes 150 on 150, while a total board given 100 becomes 220.
    if (!board->isTotalScore && _score <= board->score) return;
    board->score = board->isTotalScore ? board->score + _score : _score;
    if (StorageManager::HasInstance() && StorageManager::Instance().initialized)
        StorageManager::Instance().SaveLong(SaveKeys::Leaderboard(static_cast<int>(board->id)), board->score);
    // Signed out (there is no platform sign-in here): the score is not reported.
}
