#pragma once
// The shapes of everything generation puts on the track, as data of the
// main scene: the row, the starting piece, the six shape walls, the pads,
// spikes, the coin and the goal line. All of them stand on y = 0 with the
// track running along +z; a row's gap is centred on its x.
#include "app/scenes/main/PieceDesign.h"

namespace TrackLook {
// The ball, as drawn and as it touches things: a smaller contact sphere
// forgives a graze of the drawn surface.
inline constexpr float ballRadius = 0.5f;
inline constexpr float ballColliderRadius = 0.45f;
inline constexpr float ballCentreHeight = 0.5f;

// A row: two walls leaving a gap centred on the row's x. The gap holds
// every element's offset (coins 2, pads 2.25 plus half a pad, spikes 2.4)
// and leaves the ball a wide lane beside any one of them.
inline constexpr float gapHalfWidth = 2.75f;
inline constexpr float wallHeight = 1.2f;
inline constexpr float wallDepth = 1.0f;
// Far enough either way that the walk's ±10 never opens a way round.
inline constexpr float wallReach = 30.0f;
// How much of a row's front face is drawn at each end of a wall when the
// row stands right behind another: more than the walk's step, so what the
// shift between the two rows uncovers is always there.
inline constexpr float rowFrontStrip = 1.0f;

// A shape wall: a room 30 units long and this wide inside, entered through
// the gap of the row before and left through the gap of the row after.
inline constexpr float roomHalfWidth = 5.0f;
inline constexpr float roomEntryZ = -2.5f;  // local z of the room's first unit
inline constexpr float roomExitZ = 27.5f;   // and of the face of the row after it

inline constexpr float laserBeamHeight = 0.5f;
inline constexpr float laserBeamThickness = 0.15f;
// The beam's dark sheath: twice the core's height, its front just behind
// the core's front face.
inline constexpr float laserBeamBaseHeight = 0.3f;
inline constexpr float laserBeamBaseDepth = 0.12f;
inline constexpr float laserBeamBaseBehind = 0.05f;
inline constexpr float laserPostSize = 0.6f;
inline constexpr float laserPostHeight = 1.4f;
}  // namespace TrackLook

// Layers whose colliders end a run.
bool IsFatalLayer(std::string_view layer);

const PieceDesign& RowPiece();
const PieceDesign& FirstWallPiece();
const PieceDesign& GoalPiece();
const PieceDesign& CoinPiece();
const PieceDesign& JumpPiece();
const PieceDesign& SpeedBurstPiece();
const PieceDesign& SpikesPiece();
// Shape walls 1 to 6; their names are their scene tags "WallShape1" to
// "WallShape6".
const PieceDesign& ShapeWallPiece(int number);
inline constexpr int kShapeWallCount = 6;

// The lasers of a shape wall, by the name of their root part, with the
// seconds each waits before its first cycle.
struct LaserPlacement {
    std::string_view name;
    float startDelay;
};
std::vector<LaserPlacement> LasersOf(const PieceDesign& shapeWall);
