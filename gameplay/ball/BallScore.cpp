#include "gameplay/ball/BallScore.h"

#include <cmath>

namespace BallScore {

int64_t Compute(float ballZ, int levelScoreMultiplier, int64_t bonusScore, int64_t levelStartScore) {
    // The distance points are multiplied in 64 bits: past level five million
    // a 32-bit product would wrap and the score would stop growing.
    const int64_t distanceSteps = static_cast<int64_t>(std::floor(ballZ * MOVEMENT_SCORE_MULTIPLIER));
    return distanceSteps * levelScoreMultiplier + bonusScore + levelStartScore;
}

}  // namespace BallScore
