// The bot's planner on made-up tracks, with the game's own steering limits:
// it must find the way wherever a finger could, and never plan into a hazard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gameplay/ball/BallSteering.h"
#include "gameplay/bot/PathPlanner.h"
#include "platform/core/Random.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr float kRadius = 0.5f;

TrackObstacle Box(float x0, float x1, float z0, float z1, ObstacleKind kind = ObstacleKind::FATAL) {
    TrackObstacle o;
    o.xMin = x0, o.xMax = x1, o.zMin = z0, o.zMax = z1;
    o.kind = kind;
    return o;
}

// Rows of one unit with a gap of gapWidth whose centre does the game's walk.
std::vector<TrackObstacle> WindingRows(uint64_t seed, int rows, float gapWidth) {
    engine::Random random(seed);
    std::vector<TrackObstacle> track;
    float x = 0.0f;
    for (int i = 0; i < rows; ++i) {
        const float z = 4.0f + static_cast<float>(i);
        track.push_back(Box(x - 30.0f, x - gapWidth / 2, z - 0.5f, z + 0.5f));
        track.push_back(Box(x + gapWidth / 2, x + 30.0f, z - 0.5f, z + 0.5f));
        if (i > 9) {
            const float step = random.Value() <= 0.5f ? -0.5f : 0.5f;
            x = std::clamp(x + step, -10.0f, 10.0f);
        }
    }
    return track;
}

bool Touches(const TrackObstacle& o, float x, float z, double t) {
    if (o.presentAt ? !o.presentAt(t) : !o.PresentNow()) return false;
    const float cx = std::clamp(x, o.xMin, o.xMax), cz = std::clamp(z, o.zMin, o.zMax);
    return (cx - x) * (cx - x) + (cz - z) * (cz - z) < kRadius * kRadius;
}

struct Outcome {
    bool crashed = false;
    float z = 0;
};

// Plays the track the way the game moves the ball: steering reaches the ball
// one frame after the finger moved.
Outcome Drive(std::vector<TrackObstacle> track, float speed, float endZ) {
    std::sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.zMin < b.zMin; });
    PathPlanner planner;
    BallState ball;
    ball.forwardSpeed = speed;
    float movement = 0.0f;
    while (ball.z < endZ) {
        ball.z += speed * kDt;
        ball.x = BallSteering::SteerX(ball.x, movement, kDt);
        ball.gameTime += kDt;
        // Only pieces that begin within reach can touch the ball; a shape of
        // these tracks is never longer than two units.
        auto near = std::lower_bound(track.begin(), track.end(), ball.z - 3.0f,
                                     [](const TrackObstacle& o, float z) { return o.zMin < z; });
        for (auto o = near; o != track.end() && o->zMin < ball.z + 1.0f; ++o)
            if (o->kind == ObstacleKind::FATAL && Touches(*o, ball.x, ball.z, ball.gameTime)) return {true, ball.z};
        const PlanResult plan = planner.Plan(ball, track);
        movement = std::clamp(plan.lateralSpeed / BallSteering::kMovementHorizontalSpeed,
                              -BallSteering::kMaxMovementAmount, BallSteering::kMaxMovementAmount);
    }
    return {false, ball.z};
}

}  // namespace

TEST(PathPlanner, FollowsAWindingGapAtEverySpeed) {
    // A gap much narrower than the game's, so that every slip would show.
    for (float speed : {8.0f, 18.0f})
        for (uint64_t seed = 1; seed <= 2; ++seed) {
            const Outcome out = Drive(WindingRows(seed, 160, 3.0f), speed, 160.0f);
            EXPECT_FALSE(out.crashed) << "speed " << speed << " seed " << seed << " crashed at z " << out.z;
        }
}

TEST(PathPlanner, SlalomsAroundABlockThatCoversTheMiddle) {
    std::vector<TrackObstacle> track = WindingRows(5, 20, 30.0f);
    track.push_back(Box(-6.0f, 7.0f, 30.0f, 31.0f));   // the middle is shut
    track.push_back(Box(-20.0f, 1.0f, 40.0f, 41.0f));  // then the left
    EXPECT_FALSE(Drive(track, 18.0f, 60.0f).crashed);
}

TEST(PathPlanner, WaitsOutALaserInsteadOfRunningIntoIt) {
    // A beam across the whole track that fires for 1.6 s of every 5.45 s.
    std::vector<TrackObstacle> track;
    TrackObstacle beam = Box(-30.0f, 30.0f, 40.0f, 40.2f);
    beam.presentAt = [](double t) { return std::fmod(t, 5.45) >= 1.5 && std::fmod(t, 5.45) < 3.1; };
    track.push_back(beam);
    // The ball arrives at about 2.1 s at speed 18: in the beam, with no way
    // round it. It must be reported unsafe rather than planned through.
    PathPlanner planner;
    BallState ball;
    ball.forwardSpeed = 18.0f;
    ball.z = 20.0f;
    ball.gameTime = 1.0;
    EXPECT_FALSE(planner.Plan(ball, track).safe);
    // At speed 8 it arrives at 5 s, after the beam: a safe way.
    ball.forwardSpeed = 8.0f;
    ball.z = 12.0f;
    EXPECT_TRUE(planner.Plan(ball, track).safe);
}

TEST(PathPlanner, FindsTheOnlyTimeWhenALaserGuardsTheOnlyGap) {
    std::vector<TrackObstacle> track = WindingRows(9, 120, 3.0f);
    // A laser across the gap of row 60 that fires 1.6 s in every 5.45: the
    // ball cannot slow down, so the plan must go through when it is off.
    TrackObstacle beam = Box(-30.0f, 30.0f, 70.0f, 70.2f);
    beam.presentAt = [](double t) { return std::fmod(t, 5.45) >= 1.5 && std::fmod(t, 5.45) < 3.1; };
    track.push_back(beam);
    // At speed 18 the ball passes z 70 at about 3.9 s, when the beam is off.
    EXPECT_FALSE(Drive(track, 18.0f, 110.0f).crashed);
}

TEST(PathPlanner, TakesOffFromAJumpPadOverTheWallBehindIt) {
    std::vector<TrackObstacle> track = WindingRows(3, 20, 30.0f);
    // A pad in the middle and, right behind it, a wall across the track that
    // only a ball in the air can pass.
    track.push_back(Box(-1.0f, 1.0f, 30.0f, 31.0f, ObstacleKind::JUMP_PAD));
    TrackObstacle wall = Box(-30.0f, 30.0f, 31.5f, 32.0f);
    wall.clearedByJump = true;
    track.push_back(wall);
    PathPlanner planner;
    BallState ball;
    ball.forwardSpeed = 13.0f;
    ball.z = 17.0f;
    ball.x = 4.0f;
    const PlanResult plan = planner.Plan(ball, track);
    EXPECT_TRUE(plan.safe);
    EXPECT_LT(plan.lateralSpeed, 0.0f) << "heads for the pad";
}

TEST(PathPlanner, ReportsNoSafeWayWhenTheTrackIsShut) {
    std::vector<TrackObstacle> track{Box(-30.0f, 30.0f, 20.0f, 21.0f)};
    PathPlanner planner;
    BallState ball;
    ball.forwardSpeed = 10.0f;
    ball.z = 8.0f;
    EXPECT_FALSE(planner.Plan(ball, track).safe);
    // In the air over it, the wall does not count.
    ball.airborneSeconds = 3.0f;
    EXPECT_TRUE(planner.Plan(ball, track).safe);
}
