#pragma once
// One piece the track generator placed: its kind, where it stands, and for
// a jump pad whether the wall behind it is up.
#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Math.h"

struct TrackPiece {
    INGAME_OBJECT kind = INGAME_OBJECT::WALL;
    engine::Vector3 position{0.0f};
    bool jumpWallOn = false;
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
