#pragma once
// The arithmetic of a leaderboard page, shared by both stores so that they
// give the same pages.
#include <cstddef>

#include "server/Store.h"

namespace velmora::server {

// A page centred on the player: how many of the `before` rows above the
// player to show, given `after` rows from the player down (the player
// included), so that the page holds `rows` rows when the board has them,
// with the player in the middle where possible.
size_t RowsBeforePlayer(size_t before, size_t after, int rows);

// Ranks count ties alike: a rank is one plus the number of higher scores.
// Row 0's rank is page.firstRank; a later row with a lower score than the
// row above it has every row above it higher, so its rank is its position.
void AssignRanks(StoredPage& page);

}  // namespace velmora::server
