#pragma once
// A beam obstacle inside a shape wall. It cycles on its own while the wall
// is out on the track: a warm-up glow at the emitter, the beam firing, a
// cool-down as the glow shrinks away, a pause; and again.
#include "gameplay/pieces/LaserPhase.h"
#include "platform/core/Component.h"

namespace engine {
class AudioSource;
class MeshRenderer;
class ParticleSystem;
class SceneObject;
class Transform;
}  // namespace engine

class Laser : public engine::Component {
public:
    float startDelay = 0.0f;  // seconds before the first cycle
    float speed = 1.0f;       // texture scroll of the beam, per second
    engine::SceneObject* beam = nullptr;             // shown only while firing; its collider goes with it
    engine::MeshRenderer* beamRenderer = nullptr;    // its shared material's picture scrolls
    engine::AudioSource* audioSource = nullptr;
    engine::Transform* particleTarget = nullptr;     // where the top glow and the sparks sit
    engine::Transform* bottomParticlesTransform = nullptr;
    engine::ParticleSystem* bottomParticles = nullptr;
    engine::Transform* topParticlesTransform = nullptr;
    engine::ParticleSystem* topParticles = nullptr;
    engine::Transform* topSparksTransform = nullptr;
    engine::ParticleSystem* topSparks = nullptr;

    bool beamActive = false;   // the cycle routine runs
    bool beamVisible = false;  // the beam is shown and scrolling
    engine::RoutineHandle beamRoutine;
    bool initialized = false;

    LaserPhase Phase() const { return phase; }
    // Whether the beam will be firing at a moment of scaled game time (as
    // engine::Time::Now() counts it), going by the cycle as it runs now.
    bool BeamOnAt(double gameTime) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize();
    engine::Routine BeamCycle();
    void EnterPhase(LaserPhase next);
    void ShowBeam(bool show);
    void SetParticles(bool on);
    void ScaleGlow(float scale);
    void StartWarmUpGlow();
    void StartCoolDownGlow();
    void PlaySound();
    void StopSound();
    void CancelGlowTweens();

    LaserPhase phase = LaserPhase::IDLE;
    double phaseStartTime = 0.0;
    int warmUpTweenId = 0;
    int coolDownTweenId = 0;
};
