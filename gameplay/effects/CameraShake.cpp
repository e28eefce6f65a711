#include "gameplay/effects/CameraShake.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void CameraShake::Awake() {
    // Start the real-time clock now, so that a shake in the very first
    // frame does not see the whole time since start-up as one frame.
    _timeAtLastFrame = _timeAtCurrentFrame = static_cast<float>(engine::Time::RealtimeSinceStartup());
}

void CameraShake::Update() {
    SampleRealTime();
    // A shake started earlier in this frame has had its step already.
    if (shakeActive && lastStepFrame != engine::Time::FrameCount()) StepShake();
}

void CameraShake::SampleRealTime() {
    _timeAtCurrentFrame = static_cast<float>(engine::Time::RealtimeSinceStartup());
    _fakeDelta = _timeAtCurrentFrame - _timeAtLastFrame;
    _timeAtLastFrame = _timeAtCurrentFrame;
}

void CameraShake::Shake(float duration, float amount) {
    // A shake during a shake starts again from rest, never from where the
    // last one left the camera.
    if (shakeActive) EndShake();
    _originalPos = GetTransform().localPosition;
    if (!IsActiveAndEnabled()) return;
    shakeActive = true;
    remaining = duration;
    amplitude = amount;
    // The first jitter is shown at once, as a shake started from a contact
    // in this frame would show it.
    StepShake();
}

void CameraShake::StepShake() {
    lastStepFrame = engine::Time::FrameCount();
    if (remaining > 0.0f) {
        GetTransform().localPosition = _originalPos + engine::Engine::Get().Rng().InsideUnitSphere() * amplitude;
        remaining -= _fakeDelta;
        return;
    }
    EndShake();
}

void CameraShake::EndShake() {
    GetTransform().localPosition = _originalPos;
    shakeActive = false;
    remaining = 0.0f;
}

void CameraShake::OnDisable() {
    // The camera must not stay where the last jitter put it.
    if (shakeActive) EndShake();
}
