// The ball's look and the camera around it: skin, shadow, trail and its
// particles, the camera's slow sway, and the drifting floor colour.
#include "gameplay/ball/BallScript.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"
#include "platform/tween/Tween.h"

void BallScript::StartCameraSway() {
    if (!cameraContainerMovement) return;
    engine::Random& random = engine::Engine::Get().Rng();
    const float side = random.Value() < 0.5f ? 1.0f : -1.0f;
    engine::Vector3 euler = cameraContainerMovement->LocalEulerAngles();
    euler.z = CAMERA_MAX_ROTATION * side;
    cameraContainerMovement->SetLocalEulerAngles(euler);
    euler.z = -CAMERA_MAX_ROTATION * side;
    // Started somewhere in its swing, so that no two runs look alike.
    engine::Tween::RotateLocal(cameraContainerMovement->Object(), euler, CAMERA_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopMode::PingPong)
        .SetElapsed(random.Range(0.0f, CAMERA_TIME));
}

void BallScript::SetColliderEnabled(bool enabled) {
    if (sphereCollider) sphereCollider->SetEnabled(enabled);
}

void BallScript::ClearBodyPath() {
    // The run controller has just put the ball back at the start; the way
    // back there is no path it rolled along.
    if (engine::RigidBody* body = Object().GetComponent<engine::RigidBody>()) body->ClearPath();
}

void BallScript::PutRecyclerBehindBall() {
    if (!offScreenCollider) return;
    offScreenCollider->SetPosition({0.0f, 0.0f, GetTransform().Position().z + offScreenColliderZOffset});
    // Jumped there with the ball, not moved: swept back along the way, it
    // would switch off every row between the crash and the start.
    if (engine::RigidBody* body = offScreenCollider->Object().GetComponent<engine::RigidBody>()) body->ClearPath();
}

void BallScript::ShowBall(bool show) {
    if (ballRolling) ballRolling->Object().SetActive(show);
}

void BallScript::ResetShadow(bool show) {
    if (!ballShadow) return;
    ballShadow->GetTransform().localScale = shadowInitSize;
    ballShadow->SetActive(show);
}

void BallScript::ResetTrail(bool on) {
    if (!goTrailRenderer) return;
    goTrailRenderer->Clear();
    goTrailRenderer->SetEmitting(on);
}

void BallScript::ResetTrailParticles(bool show) {
    if (ballTrailParticleSystem) ballTrailParticleSystem->Clear();
    if (ballTrailParticles) ballTrailParticles->SetActive(show);
}

void BallScript::ResetRigs() {
    if (cameraContainerMovement) cameraContainerMovement->localPosition = cameraContainerInitLocalPosition;
    if (worldBend) worldBend->localPosition = worldBendInitLocalPosition;
}

void BallScript::ApplyFloorColor(const engine::Color& color) {
    if (materialFloor) materialFloor->color = color;
    if (camera) {
        camera->backgroundColor = color;
        camera->fog.color = color;
    }
}
