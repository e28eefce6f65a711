/*
 * Decides how many rows go above a centred player and numbers the rows of a loaded page.
 */
#include "server/PageWindow.h"

#include <algorithm>

namespace velmora::server {

size_t RowsBeforePlayer(size_t before, size_t after, int rows) {
    const size_t total = static_cast<size_t>(std::max(rows, 1));
    const size_t half = total / 2;
    // Near the bottom, unused room moves above: with 10 rows, 20 before and 3 after, wanted is
    // max(5, 7) = 7, giving 7 + 3.
    const size_t wanted = std::max(half, after >= total ? 0 : total - after);
    return std::min(before, wanted);
}

void AssignRanks(StoredPage& page) {
    for (size_t i = 0; i < page.rows.size(); ++i) {
        ScoreRow& row = page.rows[i];
        if (i == 0)
            row.rank = page.firstRank;
        else if (row.score == page.rows[i - 1].score)
            row.rank = page.rows[i - 1].rank;
        else
            row.rank = page.offset + static_cast<int64_t>(i) + 1;
    }
}

}  // namespace velmora::server
