/*
 * Holds the order and length of the laser's phases as two functions without state, so a caller can
 * step through the cycle ahead of time.
 */
#include "gameplay/pieces/LaserPhase.h"

namespace LaserTiming {

LaserPhase NextPhase(LaserPhase phase) {
    switch (phase) {
        // Idle leads only to itself: the cycle is entered from outside, by the laser's routine.
        case LaserPhase::IDLE: return LaserPhase::IDLE;
        case LaserPhase::START_DELAY: return LaserPhase::WARM_UP;
        case LaserPhase::WARM_UP: return LaserPhase::FIRING;
        case LaserPhase::FIRING: return LaserPhase::COOL_DOWN;
        case LaserPhase::COOL_DOWN: return LaserPhase::WARM_UP;
    }
    // Reached only by a value outside the enum.
    return LaserPhase::IDLE;
}

float PhaseSeconds(LaserPhase phase, float startDelay) {
    switch (phase) {
        case LaserPhase::IDLE: return 0.0f;
        case LaserPhase::START_DELAY: return startDelay;
        case LaserPhase::WARM_UP: return kWarmUpSeconds;
        case LaserPhase::FIRING: return kFiringSeconds;
        case LaserPhase::COOL_DOWN: return kCoolDownSeconds;
    }
    return 0.0f;
}

}  // namespace LaserTiming
