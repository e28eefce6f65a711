#include "gameplay/effects/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void CameraShake::Awake() {
    // Start the real-time clock now, so that a shake in the very first
    // frame does not see the whole time since start-up as one frame.
    _timeAtLastFrame = _timeAtCurrentFrame = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void CameraShake::Update() { SampleRealTime(); }

void CameraShake::SampleRealTime() {
    _timeAtCurrentFrame = static_cast<float>(engine::Time::RealtimeSinceStartup());
    _fakeDelta = _timeAtCurrentFrame - _timeAtLastFrame;
    _timeAtLastFrame = _timeAtCurrentFrame;
}

void CameraShake::Shake(float duration, float amount) {
    if (shakeActive) {
        // Restart from rest, never from where the last shake left the camera.
        StopRoutine(shakeRoutine);
        shakeActive = false;
        GetTransform().localPosition = _originalPos;
    }
    _originalPos = GetTransform().localPosition;
    if (!IsActiveAndEnabled()) return;
    shakeRoutine = StartRoutine(ShakeRoutine(duration, amount), "CameraShake");
}

void CameraShake::OnDisable() {
    // The scheduler drops the routine with the object; the camera must not
    // stay where the last jitter put it.
    if (shakeActive) GetTransform().localPosition = _originalPos;
    shakeActive = false;
    shakeRoutine = {};
}

engine::Routine CameraShake::ShakeRoutine(float duration, float amount) {
    shakeActive = true;
    float remaining = duration;
    engine::Random& random = engine::Engine::Get().Rng();
    while (remaining > 0.0f) {
        GetTransform().localPosition = _originalPos + random.InsideUnitSphere() * amount;
        remaining -= _fakeDelta;
        co_await engine::NextFrame();
    }
    GetTransform().localPosition = _originalPos;
    shakeActive = false;
}
