#pragma once
// The phases of a laser's cycle and how long each lasts, so that the cycle
// routine and anyone who wants to know when the beam will fire (the bot)
// read the same numbers.

enum class LaserPhase { IDLE, START_DELAY, WARM_UP, FIRING, COOL_DOWN };

namespace LaserTiming {
inline constexpr float TIME_PREWARM = 1.0f;
inline constexpr float TIME_PREWARM_FIRE = 0.5f;
inline constexpr float TIME_ON = 1.5f;
inline constexpr float TIME_COOLDOWN = 0.25f;
inline constexpr float TIME_OFF = 2.0f;
inline constexpr float TIME_SCALE = 0.1f;
inline constexpr float MIN_SCALE = 0.01f;

inline constexpr float kWarmUpSeconds = TIME_PREWARM + TIME_PREWARM_FIRE;           // 1.5
inline constexpr float kFiringSeconds = TIME_ON + TIME_SCALE;                        // 1.6
inline constexpr float kCoolDownSeconds = TIME_OFF + TIME_COOLDOWN + TIME_SCALE;    // 2.35
inline constexpr float kCycleSeconds = kWarmUpSeconds + kFiringSeconds + kCoolDownSeconds;

// The phase after this one; the cycle repeats from the warm-up.
LaserPhase NextPhase(LaserPhase phase);
// How long a phase lasts; the start delay is the laser's own.
float PhaseSeconds(LaserPhase phase, float startDelay);
}  // namespace LaserTiming
