#pragma once
// What the bot knows of one thing on the track: the ground it covers (an
// axis-aligned box in x and z, world units) and what touching it does.
#include <functional>

enum class ObstacleKind {
    FATAL,       // a wall, shape wall, spikes or laser beam: touching it ends the run
    JUMP_PAD,    // throws the ball up; no contacts until it lands
    SPEED_PAD,   // a short surge of forward speed
    COIN,        // worth picking up
};

struct TrackObstacle {
    float xMin = 0, xMax = 0, zMin = 0, zMax = 0;
    ObstacleKind kind = ObstacleKind::FATAL;
    // A jump pad's wall: harmless to a ball that took off from the pad.
    bool clearedByJump = false;
    // For pieces that come and go: whether the piece will be there at a
    // moment of game time (a laser beam's cycle). Empty: ask isPresent.
    std::function<bool(double gameTime)> presentAt;
    // Whether the piece is there now (a jump wall switched off by its pad,
    // a coin already taken). Empty: always.
    std::function<bool()> isPresent;

    bool PresentNow() const { return !isPresent || isPresent(); }
};
