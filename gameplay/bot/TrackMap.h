#pragma once
// The bot's reading of the track in play: every collider of the placed
// pieces, as the ground it covers and what touching it does. Read once when
// a run starts or continues (the track does not move); whether a piece is
// there is asked again each time the bot plans, so a coin taken, a jump
// wall switched off or a laser's cycle are always seen as they are.
#include <vector>

#include "gameplay/bot/TrackObstacle.h"

namespace engine {
class Collider;
}

class TrackMap {
public:
    TrackMap();

    // Reads the pieces now out on the track.
    void Rebuild();
    const std::vector<TrackObstacle>& Obstacles() const { return obstacles; }
    size_t FatalCount() const { return fatalCount; }

private:
    std::vector<TrackObstacle> obstacles;  // sorted by zMin
    std::vector<const engine::Collider*> jumpWalls;
    size_t fatalCount = 0;
};
