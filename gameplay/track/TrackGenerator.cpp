/*
 * Lays a level's track by advancing one z cursor. Each step draws from the random source to choose
 * a plain row or a shape wall, offers the piece to the TrackPieceSource and records it only if it
 * was accepted. The rows must be down before elements are placed, because elements pick their
 * spots from the recorded rows. Build resets the generation state first, and the order of the
 * random draws decides the track, so adding or dropping a draw changes what follows it.
 */
#include "gameplay/track/TrackGenerator.h"

#include <cmath>

#include "platform/core/Random.h"

namespace {
// The longest track (level 100) has this many steps; reserving it keeps a
// rebuild from allocating.
constexpr size_t kLongestTrackSteps = 660;
constexpr size_t kMostElements = 80;

// The caller must pass 1 to 6, as number - 1 indexes the table directly.
INGAME_OBJECT ShapeWallKind(int number) {
    static constexpr INGAME_OBJECT kinds[] = {
        INGAME_OBJECT::WALL_ROOM_1, INGAME_OBJECT::WALL_ROOM_2, INGAME_OBJECT::WALL_ROOM_3,
        INGAME_OBJECT::WALL_ROOM_4, INGAME_OBJECT::WALL_ROOM_5, INGAME_OBJECT::WALL_ROOM_6,
    };
    return kinds[number - 1];
}
}  // namespace

TrackGenerator::TrackGenerator(TrackPieceSource& source, engine::Random& random) : source(source), random(random) {
    wallPositions.reserve(kLongestTrackSteps);
    // Shape walls are at least 35 steps apart, so 660 steps hold at most 660 / 35 = 18; the one
    // more is spare.
    roomPositions.reserve(kLongestTrackSteps / shapeWallActiveWaitCounterMax + 1);
    roomKinds.reserve(kLongestTrackSteps / shapeWallActiveWaitCounterMax + 1);
    gameElementPositions.reserve(kMostElements);
    elements.reserve(kMostElements);
}

void TrackGenerator::Build(const Level& _level) {
    level = _level;
    wallPositions.clear();
    roomPositions.clear();
    roomKinds.clear();
    gameElementPositions.clear();
    elements.clear();
    lastWallX = 0.0f;
    lastWallZ = firstWallZ;
    // The starting piece is no row: it hides itself once left behind, and a
    // continue does not bring it back, so the first row shows its face.
    rowBefore = false;
    activeShapeWalls = 0;
    // Starting at the full count keeps shape walls out of the first 34 steps; the 35th is the
    // earliest that can be one.
    shapeWallActiveWaitCounter = shapeWallActiveWaitCounterMax;

    // A shape wall uses up one of level.walls just as a row does. A row is placed before the walk
    // moves, so the first 11 rows stand at x = 0.
    for (int i = 0; i < level.walls; ++i) newcreateWall(i >= straightSteps);
    PopulateGameElements();

    goalPositionZ = lastWallZ + wallSizeZ;
    lastWallZ += wallSizeZ;
    source.Place(TrackPiece{INGAME_OBJECT::GOAL, {lastWallX, 0.0f, lastWallZ}, false});
}

void TrackGenerator::newcreateWall(bool _setX) {
    if (shapeWallActiveWaitCounter > 0) --shapeWallActiveWaitCounter;
    const float v = random.Value();
    if (shapeWallActiveWaitCounter == 0 && v <= 0.75f && activeShapeWalls < level.rooms) {
        ++activeShapeWalls;
        createShapeWall();
        return;
    }
    // The cursor moves on even if the source refuses the row, which leaves a one-unit hole; the
    // walk then keeps its x.
    lastWallZ += wallSizeZ;
    const engine::Vector3 position(lastWallX, 0.0f, lastWallZ);
    const bool behind = rowBefore;
    rowBefore = source.Place(TrackPiece{INGAME_OBJECT::WALL, position, false, behind});
    if (!rowBefore) return;
    wallPositions.push_back(position);
    if (_setX) setLastWallX();
}

void TrackGenerator::createShapeWall() {
    const INGAME_OBJECT kind = ShapeWallKind(random.Range(1, 7));
    // From a cursor at 50 the shape wall stands at 53, the cursor goes to 80 and the next row
    // lands at 81.
    const engine::Vector3 position(lastWallX, 0.0f, lastWallZ + wallSizeZ + roomStartOffsetZ);
    if (source.Place(TrackPiece{kind, position, false})) {
        roomPositions.push_back(position);
        roomKinds.push_back(kind);
    }
    lastWallZ += roomSizeZ;
    rowBefore = false;
    setLastWallX();
    shapeWallActiveWaitCounter = shapeWallActiveWaitCounterMax;
}

void TrackGenerator::setLastWallX() {
    // Four equal quarters, two each way, so that left and right are equally
    // likely; at a bound the step turns back inward.
    const float v = random.Value();
    const bool left = v <= 0.25f || (v > 0.5f && v <= 0.75f);
    if (left)
        lastWallX += lastWallX <= wallPosXMin ? wallPosXStep : -wallPosXStep;
    else
        lastWallX += lastWallX >= wallPosXMax ? -wallPosXStep : wallPosXStep;
}

void TrackGenerator::PopulateGameElements() {
    // Earlier kinds claim their places first.
    const std::pair<INGAME_OBJECT, int> order[] = {
        {INGAME_OBJECT::SPEED_BURST, level.boosts},
        {INGAME_OBJECT::JUMP, level.jumps},
        {INGAME_OBJECT::SPIKES, level.spikes},
        {INGAME_OBJECT::COIN, level.coins},
    };
    for (const auto& [kind, count] : order)
        if (count > 0) AddGameElements(kind, count);
}

void TrackGenerator::AddGameElements(INGAME_OBJECT _kind, int _count) {
    for (int i = 0; i < _count; ++i) {
        engine::Vector3 spot;
        if (!PickElementSpot(spot)) continue;
        // The row's own centre is kept, before any offset, and stays claimed even if the source
        // then refuses the piece.
        gameElementPositions.push_back(spot);
        PlaceGameElement(_kind, spot);
    }
}

bool TrackGenerator::PickElementSpot(engine::Vector3& spot) {
    // Never the first twenty rows nor the last one.
    const int lastUsable = static_cast<int>(wallPositions.size()) - 2;
    // At least 22 rows are needed; with exactly 22, index 20 is the one choice.
    if (lastUsable < elementFirstRow) return false;
    // After 21 rejected draws the element is given up, so a crowded level gets fewer than its
    // record asks for. spot then holds a rejected row.
    for (int failed = 0; failed < elementMaxFailedPicks; ++failed) {
        spot = wallPositions[static_cast<size_t>(random.Range(elementFirstRow, lastUsable + 1))];
        if (IsGameElementPositionOk(spot)) return true;
    }
    return false;
}

void TrackGenerator::PlaceGameElement(INGAME_OBJECT kind, const engine::Vector3& spot) {
    TrackPiece piece{kind, spot, false};
    switch (kind) {
        case INGAME_OBJECT::COIN: piece.position.x += random.Range(-coinOffsetX, coinOffsetX); break;
        case INGAME_OBJECT::JUMP:
            piece.position.x += random.Range(-padOffsetX, padOffsetX);
            piece.jumpWallOn = random.Value() < 0.5f;
            break;
        case INGAME_OBJECT::SPEED_BURST: piece.position.x += random.Range(-padOffsetX, padOffsetX); break;
        case INGAME_OBJECT::SPIKES: {
            // Spikes stand to one side of the row's centre, never on it.
            const bool right = random.Value() < 0.5f;
            const float offset = random.Range(spikesOffsetXMin, spikesOffsetXMax);
            piece.position.x += right ? offset : -offset;
            break;
        }
        default: break;
    }
    piece.position.y = 0.0f;
    if (source.Place(piece)) elements.push_back(piece);
}

bool TrackGenerator::IsGameElementPositionOk(const engine::Vector3& _positionToCheck) const {
    // Rows exactly 5 apart pass and rows 4 apart do not; x plays no part.
    for (const engine::Vector3& placed : gameElementPositions)
        if (std::fabs(placed.z - _positionToCheck.z) < elementMinDistanceZ) return false;
    return true;
}
