#pragma once
// Builds a level's whole track in one go from its record and the random
// source: a random walk of one-unit rows whose gap winds left and right,
// shape walls dropped in among them, pads, spikes and coins scattered over
// the plain rows, and the goal line at the end. The track runs along +z.
#include <vector>

#include "gameplay/level/Level.h"
#include "gameplay/track/TrackPiece.h"

namespace engine {
class Random;
}

class TrackGenerator {
public:
    // Layout, in world units.
    static constexpr float wallSizeZ = 1.0f;
    static constexpr float roomSizeZ = 30.0f;
    static constexpr float roomStartOffsetZ = 2.0f;
    static constexpr float wallPosXMin = -10.0f;
    static constexpr float wallPosXMax = 10.0f;
    static constexpr float wallPosXStep = 0.5f;
    static constexpr float firstWallZ = 3.0f;  // the starting piece ends here; rows follow
    static constexpr int shapeWallActiveWaitCounterMax = 35;
    static constexpr int straightSteps = 10;  // the walk holds still this long at the start

    // Where pads, spikes and coins may go.
    static constexpr int elementFirstRow = 20;
    static constexpr float elementMinDistanceZ = 5.0f;
    static constexpr int elementMaxFailedPicks = 21;
    static constexpr float coinOffsetX = 2.0f;
    static constexpr float padOffsetX = 2.25f;
    static constexpr float spikesOffsetXMin = 1.8f;
    static constexpr float spikesOffsetXMax = 2.4f;

    TrackGenerator(TrackPieceSource& source, engine::Random& random);

    // Builds the track of the level: rows, shape walls, elements, goal.
    void Build(const Level& level);

    // The steps of Build.
    void newcreateWall(bool _setX);
    void createShapeWall();
    // One step of the walk: left or right by half a unit, turning back at
    // the bounds.
    void setLastWallX();
    void PopulateGameElements();
    void AddGameElements(INGAME_OBJECT _kind, int _count);
    bool IsGameElementPositionOk(const engine::Vector3& _positionToCheck) const;

    // Generation state.
    Level level;
    float lastWallX = 0.0f;
    float lastWallZ = 0.0f;
    int activeShapeWalls = 0;
    int shapeWallActiveWaitCounter = 0;
    std::vector<engine::Vector3> wallPositions;         // every plain row, in placing order
    std::vector<engine::Vector3> roomPositions;         // every shape wall
    std::vector<INGAME_OBJECT> roomKinds;               // the kind of each shape wall
    std::vector<engine::Vector3> gameElementPositions;  // the rows chosen for elements
    std::vector<TrackPiece> elements;                   // the elements as placed, offsets included
    float goalPositionZ = 0.0f;

private:
    // Whether the last step of the walk put a row on the track.
    bool rowBefore = false;

    void PlaceGameElement(INGAME_OBJECT kind, const engine::Vector3& spot);
    bool PickElementSpot(engine::Vector3& spot);

    TrackPieceSource& source;
    engine::Random& random;
};
