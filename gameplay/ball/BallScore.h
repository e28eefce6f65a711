#pragma once
// The run's score: every four units of distance are worth the level number,
// and the bonuses of pads and what the earlier levels or the attempt before
// a continue carried in come on top.
#include <cstdint>

namespace BallScore {

inline constexpr float MOVEMENT_SCORE_MULTIPLIER = 0.25f;
inline constexpr int JUMP_SCORE = 10;
inline constexpr int BOOST_SCORE = 10;

int64_t Compute(float ballZ, int levelScoreMultiplier, int64_t bonusScore, int64_t levelStartScore);

// The bonus of one pad at this level.
inline int64_t PadBonus(int basePoints, int levelScoreMultiplier) {
    return static_cast<int64_t>(basePoints) * levelScoreMultiplier;
}

}  // namespace BallScore
