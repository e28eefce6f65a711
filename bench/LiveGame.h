#pragma once
// The engine allows one game at a time, so benchmarks that need a booted
// game share one slot: asking for a game of another kind ends the one that
// lives now first, and a benchmark that builds its own engine ends it too.
#include <memory>

namespace bench {

class LiveGame {
public:
    virtual ~LiveGame() = default;
};

std::unique_ptr<LiveGame>& LiveGameSlot();

// Ends the game that lives now, if any.
inline void EndLiveGame() { LiveGameSlot().reset(); }

// Ends the live game at exit before the statics it made while booting
// (fonts, sounds, pools) are freed: statics go in the reverse order they
// were made, and the slot was made before them.
void EndLiveGameBeforeItsStatics();

// The game of kind T, made (after ending any other) on first use.
template <class T>
T& Live() {
    std::unique_ptr<LiveGame>& slot = LiveGameSlot();
    if (auto* game = dynamic_cast<T*>(slot.get())) return *game;
    slot.reset();
    auto made = std::make_unique<T>();
    T& ref = *made;
    slot = std::move(made);
    EndLiveGameBeforeItsStatics();
    return ref;
}

}  // namespace bench
