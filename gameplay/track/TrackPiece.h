#pragma once
// One piece the track generator placed: its kind, where it stands, for a
// jump pad whether the wall behind it is up, and for a row whether it stands
// right behind another row (one step back, its gap at most one step of the
// walk aside), whose walls then hide most of its front.
#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Math.h"

struct TrackPiece {
    INGAME_OBJECT kind = INGAME_OBJECT::WALL;
    engine::Vector3 position{0.0f};
    bool jumpWallOn = false;
    bool behindRow = false;
};

// Where the generator's pieces come from: the run controller takes them
// from the pools and puts them under their containers; tools and tests may
// only record them.
class TrackPieceSource {
public:
    virtual ~TrackPieceSource() = default;
    // False when the kind's pool handed out nothing; the piece is then
    // left out of the track.
    virtual bool Place(const TrackPiece& piece) = 0;
};
