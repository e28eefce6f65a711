#include "gameplay/ball/BallSteering.h"

#include <algorithm>

namespace BallSteering {

float TouchMaxRatio(float screenAspectRatio) { return screenAspectRatio > 0.63f ? 0.175f : 0.25f; }

float MovementAmount(float startX, float currentX, float screenWidth, float touchMaxRatio) {
    // A screen without a width or a zero ratio cannot be steered on; the
    // ball goes straight rather than off to infinity.
    if (!(screenWidth > 0.0f) || !(touchMaxRatio > 0.0f)) return 0.0f;
    const float dragRatio = currentX / screenWidth - startX / screenWidth;
    return std::clamp(dragRatio / touchMaxRatio, -1.0f, 1.0f) * kMaxMovementAmount;
}

float SteerX(float x, float movementAmount, float deltaTime) {
    const float target = x + movementAmount;
    const float factor = std::min(deltaTime * kMovementHorizontalSpeed, 1.0f);
    return x + (target - x) * factor;
}

}  // namespace BallSteering
