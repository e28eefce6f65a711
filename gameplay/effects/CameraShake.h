#pragma once
// Jitters the camera on crashes and landings. It runs on real time, so a
// shake neither slows down with the game's time scale nor freezes when the
// game is paused at the moment of a crash.
//
// The shake is stepped in the camera's own frame update rather than in a
// routine of its own: a landing shakes the camera many times in a run, and
// a routine would cost a heap allocation each time.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraShake : public engine::Component {
public:
    engine::Vector3 _originalPos{0.0f};
    float _timeAtCurrentFrame = 0.0f;  // real seconds since start-up
    float _timeAtLastFrame = 0.0f;
    float _fakeDelta = 0.0f;           // real seconds between the last two frames
    bool shakeActive = false;

    // Shakes for duration real seconds, up to amount local units off rest.
    void Shake(float duration, float amount);
    // Real seconds the running shake has left.
    float RemainingSeconds() const { return shakeActive ? remaining : 0.0f; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void SampleRealTime();
    void StepShake();
    void EndShake();

    float remaining = 0.0f;
    float amplitude = 0.0f;
    uint64_t lastStepFrame = 0;
};
