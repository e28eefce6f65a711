#pragma once
// Plans the ball's way through the track ahead the way a good player reads
// it. The next second and a half is cut into short time slices, and the
// track across into narrow cells; a cell the ball cannot be in at that time
// without touching a hazard is blocked (a laser by whether it will be firing
// then). A dynamic programme finds the way that survives longest and, among
// those, keeps furthest from danger, moves the finger least, takes coins and
// keeps off speed pads, whose surprise surge would shorten the reaction
// time. The ball's sideways speed is limited by the game's steering, so the
// plan only uses moves a finger can make; a jump pad on the way lifts the
// ball over everything until it lands.
//
// Everything is sized once; planning a frame allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "gameplay/bot/TrackObstacle.h"

struct PlannerSettings {
    float ballRadius = 0.5f;
    float margin = 0.15f;                // kept clear of every hazard on top of the radius
    float sliceSeconds = 1.0f / 24.0f;
    float horizonSeconds = 1.5f;
    float cellWidth = 0.2f;
    float xMin = -13.6f, xMax = 13.6f;
    float maxLateralSpeed = 15.6f;       // units per second at full steering
    float jumpSecondsPerSpeed = 0.028f;  // time without contacts per unit of forward speed
    float laserTimeMargin = 0.12f;       // seconds either side of a beam's firing
    float desiredClearance = 0.8f;       // beyond this a hazard costs nothing
    float clearanceWeight = 4.0f;
    float movementWeight = 0.05f;        // per cell of finger travel
    float speedPadCost = 2.0f;
    float coinReward = 0.6f;
    float maxBurstSpeed = 25.0f;
    float burstSeconds = 0.6f;
};

struct BallState {
    float x = 0, z = 0;
    float forwardSpeed = 0;     // the level's speed
    float burstSpeed = 0;       // the extra of a running burst
    float airborneSeconds = 0;  // left before contacts come back
    double gameTime = 0;
};

struct PlanResult {
    float lateralSpeed = 0;  // units per second, + is +x
    float targetX = 0;       // where the plan wants the ball a few slices on
    double targetTime = 0;   // and when, in game time
    bool safe = false;       // a way through the whole horizon was found
};

class PathPlanner {
public:
    explicit PathPlanner(PlannerSettings settings = {});

    const PlannerSettings& Settings() const { return settings; }
    // The contact radius of the ball being steered.
    void SetBallRadius(float radius) { settings.ballRadius = radius; }
    // obstacles sorted by zMin.
    PlanResult Plan(const BallState& ball, std::span<const TrackObstacle> obstacles);

    // For tests: is the cell at this time slice and x blocked in the last plan?
    bool BlockedAt(int slice, float x) const;
    int SliceCount() const { return slices; }
    int CellCount() const { return cells; }

private:
    void PredictSlices(const BallState& ball);
    void Rasterize(const BallState& ball, std::span<const TrackObstacle> obstacles);
    void MarkObstacle(const TrackObstacle& o);
    void AddClearanceCosts();
    void BuildStops();
    void SolveBackwards();
    void SolveSteps(int s);
    void SolveCell(int s, int c);
    float BestFirstStep(int c, int& hop) const;
    PlanResult ReadPath(const BallState& ball) const;

    int CellOf(float x) const;
    float XOf(int cell) const { return settings.xMin + (static_cast<float>(cell) + 0.5f) * settings.cellWidth; }
    size_t At(int s, int c) const { return static_cast<size_t>(s) * static_cast<size_t>(cells) + static_cast<size_t>(c); }
    bool Stops(int s, int c) const;

    PlannerSettings settings;
    int slices = 0, cells = 0, reach = 0;
    // 0 free, 1 a hazard, 2 only a jump pad's wall (cleared by taking off).
    std::vector<uint8_t> blocked, jumpCell;
    std::vector<int> stopPrefix;  // per slice, cells + 1 counts of cells that stop a sideways move
    std::vector<float> cost, value;
    std::vector<int> next;
    std::vector<float> sliceZ;    // the ball's z at each slice's start; one more for the end
    std::vector<double> sliceTime;
    std::vector<uint8_t> airborne;  // the slice is passed in the air
    int jumpSlices = 0, jumpReach = 0;
    // Scratch of one slice's sweep.
    std::vector<int> prevStop, nextStop, stepCell;
    std::vector<float> stepValue, distance, movementCosts;
};
