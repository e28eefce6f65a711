#include "bench/LiveGame.h"

#include <cstdlib>

namespace bench {

std::unique_ptr<LiveGame>& LiveGameSlot() {
    static std::unique_ptr<LiveGame> slot;
    return slot;
}

void EndLiveGameBeforeItsStatics() {
    // Registered after the game's statics were made, so it runs before
    // they are freed.
    std::atexit([] { EndLiveGame(); });
}

}  // namespace bench
