#include "bench/LiveGame.h"

namespace bench {

std::unique_ptr<LiveGame>& LiveGameSlot() {
    static std::unique_ptr<LiveGame> slot;
    return slot;
}

}  // namespace bench
