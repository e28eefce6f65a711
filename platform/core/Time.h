#pragma once
// Frame clocks, sampled once at the start of each frame.
#include <cstdint>

namespace engine {

struct Clock {
    float deltaTime = 0.0f;          // scaled seconds since the last frame
    float unscaledDeltaTime = 0.0f;  // real seconds since the last frame
    double time = 0.0;               // scaled seconds since start
    double realtimeSinceStartup = 0.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
    // A long hitch is cut to this, so that a stalled frame cannot throw
    // the ball a whole room ahead.
    float maximumDeltaTime = 1.0f / 3.0f;
};

// Read access for game code: engine::Time::DeltaTime() and friends.
namespace Time {
float DeltaTime();
float UnscaledDeltaTime();
double Now();
double RealtimeSinceStartup();
float TimeScale();
void SetTimeScale(float scale);
uint64_t FrameCount();
}  // namespace Time

}  // namespace engine
