#pragma once
// The game-end menu's leaderboard panel: the time-span and start buttons,
// the list of rows (rank, name, score), its loading icon and the sign-in
// prompt over it; and the row cell as the UI pool makes it.
#include "gameplay/pools/PoolObject.h"
#include "platform/core/SceneObject.h"

class UIManager;

void BuildGameEndLeaderboard(engine::SceneObject& gameEndMenu, UIManager& ui);
// The UI pool of the rows: a whole page of the board.
UIObject LeaderboardRowObjects();
