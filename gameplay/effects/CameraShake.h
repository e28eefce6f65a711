#pragma once
// Jitters the camera on crashes and landings. It runs on real time, so a
// shake neither slows down with the game's time scale nor freezes when the
// game is paused at the moment of a crash.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class CameraShake : public engine::Component {
public:
    engine::Vector3 _originalPos{0.0f};
    float _timeAtCurrentFrame = 0.0f;  // real seconds since start-up
    float _timeAtLastFrame = 0.0f;
    float _fakeDelta = 0.0f;           // real seconds between the last two frames
    bool shakeActive = false;
    engine::RoutineHandle shakeRoutine;

    // Shakes for duration real seconds, up to amount local units off rest.
    void Shake(float duration, float amount);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Routine ShakeRoutine(float duration, float amount);
    void SampleRealTime();
};
