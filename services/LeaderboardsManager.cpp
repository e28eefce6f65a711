/*
 * Keeps the two scores in memory and storage, and loads board pages through a chain of callbacks.
 * GetLeaderboardData requests a page, StorePage sorts it into its board, GetLeaderboardUsernames
 * requests the names still unknown, and FinishLoading raises the event and clears the loading
 * flag. That flag stays set along the whole chain, so one load runs at a time. SaveAndSendScore
 * enters the same chain after reporting a best score.
 */
#include "services/LeaderboardsManager.h"

#include <algorithm>
#include <set>

#include "GameSecrets.h"
#include "data/SaveKeys.h"
#include "data/StorageManager.h"
#include "services/AnalyticsManager.h"
#include "services/SocialManager.h"

engine::Event<> LeaderboardsManager::OnLeaderboardUsernamesUpdated;

// The values follow the member order of Leaderboard; the third one makes the first board a best
// score and the second a total.
LeaderboardsManager::LeaderboardsManager()
    : leaderboards{{LEADERBOARD_ID::GAME_MODE_1_SINGLE, 0, false, GameSecrets::GAMES_LEADERBOARD_SINGLE, {}, false},
                   {LEADERBOARD_ID::GAME_MODE_1_TOTAL, 0, true, GameSecrets::GAMES_LEADERBOARD_TOTAL, {}, false}} {}

void LeaderboardsManager::Init() {
    for (bool& state : managerStates) state = false;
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
        // A board without a saved value starts at 0, so the first positive score becomes its best.
        board.score = storage.HasLong(key) ? storage.LoadLong(key) : 0;
    }
    initialized = true;
}

// The pointer leads into the leaderboards vector, so adding or removing boards would make it
// invalid. An unknown id gives null.
Leaderboard* LeaderboardsManager::GetLeaderboardById(LEADERBOARD_ID _leaderboard) {
    const int index = GetLeaderboardIndexById(_leaderboard);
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
    // With 50 stored, a best-score board ignores 40 and 50 and takes 60, while a total board given
    // 60 goes to 110.
    if (!board->isTotalScore && _score <= board->score) return;
    board->score = board->isTotalScore ? board->score + _score : _score;
    // Saving comes before the sign-in check, so a signed-out player keeps the score too.
    if (StorageManager::HasInstance() && StorageManager::Instance().initialized)
        StorageManager::Instance().SaveLong(SaveKeys::Leaderboard(static_cast<int>(board->id)), board->score);
    AnalyticsManager::Instance().LogEvent(
        ANALYTICS_EVENT::Leaderboards_Send_Score,
        {{"Leaderboard", std::to_string(static_cast<int>(board->id))}, {"Score", std::to_string(board->score)}});
    SocialManager& social = SocialManager::Instance();
    if (!social.IsLoggedInToGooglePlay()) return;
    SetState(MANAGER_STATE::SENDING_SCORE, true);
    // The callback may run later, so it gets copies of the id and the kind of board instead of a
    // pointer.
    const LEADERBOARD_ID id = board->id;
    const bool total = board->isTotalScore;
    social.Games().ReportScore(board->GooglePlayId, board->score, [this, id, total](bool) {
        SetState(MANAGER_STATE::SENDING_SCORE, false);
        // Reported or not, the page is fetched again with the new best.
        if (!total) GetLeaderboardData(id, leaderboardStart, leaderboardTime);
    });
}

void LeaderboardsManager::GetLeaderboardData(LEADERBOARD_ID _leaderboard, engine::GamesStart _leaderboardStart,
                                             engine::GamesSpan _leaderboardTime) {
    // No board is requested, but the event is still raised, so a listener waiting for the end of a
    // load gets it.
    if (_leaderboard == LEADERBOARD_ID::NONE) {
        FinishLoading();
        return;
    }
    if (Loading()) return;  // the running load goes on with its own settings
    // The flag is set before the request, so a callback that comes at once finds it set and can
    // clear it.
    SetState(MANAGER_STATE::LOADING_LEADERBOARD, true);
    leaderboardStart = _leaderboardStart;
    leaderboardTime = _leaderboardTime;
    const Leaderboard* board = GetLeaderboardById(_leaderboard);
    if (!board) {
        SetState(MANAGER_STATE::LOADING_LEADERBOARD, false);
        return;
    }
    const LEADERBOARD_ID id = board->id;
    SocialManager::Instance().Games().LoadScores(board->GooglePlayId, leaderboardStart, kPageRows, leaderboardTime,
                                                 [this, id](const engine::GamesPage& page) { StorePage(id, page); });
}

void LeaderboardsManager::StorePage(LEADERBOARD_ID id, const engine::GamesPage& page) {
    Leaderboard* board = GetLeaderboardById(id);
    // An unusable page leaves the board's earlier rows in place. The null list leads straight to
    // FinishLoading, which ends the load.
    if (!board || !page.valid || page.rows.empty()) {
        GetLeaderboardUsernames(nullptr);
        return;
    }
    std::vector<LeaderboardScore> scores;
    scores.reserve(page.rows.size());
    for (const engine::GamesScore& row : page.rows) {
        // The player's own row is taken from the page's own-player record.
        const engine::GamesScore& source = page.own && page.own->player == row.player ? *page.own : row;
        scores.push_back({row.player, source.value, static_cast<int>(source.rank), source.time});
    }
    // Highest score first; equal scores keep the page's order. Each row keeps the rank the service
    // gave it.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.scoreLong > b.scoreLong; });
    board->scores = std::move(scores);
    board->scoresLoaded = true;
    // The local vector has been moved from, so the names are looked up from the board's own rows.
    GetLeaderboardUsernames(&board->scores);
}

void LeaderboardsManager::GetLeaderboardUsernames(const std::vector<LeaderboardScore>* _leaderboardScores) {
    // Collects each missing player once: rows A, B, A with B's name already known ask for A alone.
    std::vector<std::string> unknown;
    if (_leaderboardScores) {
        std::set<std::string> seen;
        for (const LeaderboardScore& row : *_leaderboardScores)
            if (!row.playerId.empty() && !leaderboardUserNames.count(row.playerId) && seen.insert(row.playerId).second)
                unknown.push_back(row.playerId);
    }
    if (unknown.empty()) {
        FinishLoading();
        return;
    }
    SocialManager::Instance().Games().LoadProfiles(unknown, [this](const std::vector<engine::GamesProfile>& profiles) {
        // A name already in the map is not replaced. A player whose profile does not come back
        // stays unknown and is asked for again with the next page that lists them.
        for (const engine::GamesProfile& profile : profiles) leaderboardUserNames.emplace(profile.player, profile.name);
        FinishLoading();
    });
}

void LeaderboardsManager::FinishLoading() {
    // Subscribers run while Loading() is still true, so a handler that asks GetLeaderboardData for
    // a board gets no new load.
    if (OnLeaderboardUsernamesUpdated.HasSubscribers()) OnLeaderboardUsernamesUpdated.Raise();
    SetState(MANAGER_STATE::LOADING_LEADERBOARD, false);
}

std::string LeaderboardsManager::GetUsername(const std::string& _id) const {
    const auto found = leaderboardUserNames.find(_id);
    return found == leaderboardUserNames.end() ? std::string() : found->second;
}

void LeaderboardsManager::ShowLeaderboards() {
    SocialManager& social = SocialManager::Instance();
    // A signed-out player gets the sign-in instead; nothing here opens the boards afterwards, so
    // that takes another call.
    if (!social.IsLoggedInToGooglePlay()) {
        social.GooglePlayGamesLogIn();
        return;
    }
    AnalyticsManager::Instance().LogEvent(ANALYTICS_EVENT::Leaderboards_Show);
    social.Games().ShowLeaderboards();
}
