/*
 * Runs a laser as one endless coroutine that OnEnable starts and OnDisable stops. Each step of the
 * cycle records its phase and start time, switches the beam, particles, sound and glow tweens,
 * then waits out the phase. BeamOnAt projects the recorded phase forward without touching the
 * cycle, and Update scrolls the beam's picture while beamVisible is set. The glow tweens run
 * beside the coroutine, so switching the laser off has to cancel them as well.
 */
#include "gameplay/pieces/Laser.h"

#include <cmath>

#include "gameplay/effects/TweenReady.h"
#include "gameplay/pieces/PieceContacts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

using namespace LaserTiming;

namespace {

constexpr float kWarmUpStartScale = 0.1f;
constexpr float kWarmUpGrowSeconds = TIME_PREWARM;

void SwitchParticles(engine::ParticleSystem* particles, bool on) {
    if (!particles) return;
    particles->SetEmissionEnabled(on);
    particles->SetVisible(on);
}

void SetScale(engine::Transform* transform, float scale) {
    if (transform) transform->localScale = engine::Vector3(scale);
}

// Every laser's beam shares one material; it scrolls once per frame however
// many lasers are firing.
uint64_t lastScrolledFrame = 0;

}  // namespace

void Laser::Awake() { Initialize(); }

void Laser::Initialize() {
    // Once, as soon as the laser's parts are connected: a template adds the
    // component first and connects its parts after.
    if (initialized || !beam) return;
    if (!beamRenderer) beamRenderer = beam->GetComponent<engine::MeshRenderer>();
    // The top effects are placed once, here; Update does not repeat it.
    if (particleTarget) {
        const engine::Vector3 target = particleTarget->Position();
        if (topParticlesTransform) topParticlesTransform->SetPosition(target);
        if (topSparksTransform) topSparksTransform->SetPosition(target);
    }
    // What the cycle tweens is readied for tweens now, when the pool makes
    // the laser, rather than at its first cool-down during a run.
    PrepareForTweens(&Object());
    if (bottomParticlesTransform) PrepareForTweens(&bottomParticlesTransform->Object());
    ShowBeam(false);
    SetParticles(false);
    initialized = true;
}

void Laser::OnEnable() {
    Initialize();
    ShowBeam(false);
    SetParticles(false);
    // beamActive keeps a second cycle from starting, and a laser whose beam is not connected yet
    // gets none.
    if (!beamActive && initialized) beamRoutine = StartRoutine(BeamCycle(), "LaserCycle");
}

void Laser::OnDisable() {
    if (beamActive) StopRoutine(beamRoutine);
    // At shutdown the tweens may already be gone with their system.
    if (engine::TweenSystem::Exists()) {
        // The cool-down tween's callbacks hold this laser; left running, they would go on scaling
        // and switching its particles after it is off.
        CancelGlowTweens();
        if (beam) engine::Tween::Cancel(*beam);
    }
    StopSound();
    ShowBeam(false);
    // Clearing beamActive lets the next OnEnable start a new cycle.
    beamActive = beamVisible = false;
    phase = LaserPhase::IDLE;
}

void Laser::Update() {
    if (!beamVisible || !beamRenderer || !beamRenderer->material) return;
    const uint64_t frame = engine::Time::FrameCount();
    // The first firing laser to get here in a frame scrolls the material, at its own speed; the
    // rest leave.
    if (frame == lastScrolledFrame) return;
    lastScrolledFrame = frame;
    float& offset = beamRenderer->material->textureOffset.y;
    // Keeps the offset from 0 up to 1: 0.9 + 0.2 wraps to 0.1, and with a negative speed 0.1 - 0.2
    // gives -0.1, which the next line lifts to 0.9.
    offset = std::fmod(offset + speed * engine::Time::DeltaTime(), 1.0f);
    if (offset < 0.0f) offset += 1.0f;
}

void Laser::ShowBeam(bool show) {
    if (beam) beam->SetActive(show);
}

void Laser::SetParticles(bool on) {
    SwitchParticles(bottomParticles, on);
    // The last cool-down left the top effects at MIN_SCALE, so they go back to full size before
    // they show. The bottom glow needs no reset, as the warm-up tween has grown it.
    if (on) {
        SetScale(topParticlesTransform, 1.0f);
        SetScale(topSparksTransform, 1.0f);
    }
    SwitchParticles(topParticles, on);
    SwitchParticles(topSparks, on);
}

void Laser::ScaleGlow(float scale) {
    SetScale(bottomParticlesTransform, scale);
    SetScale(topSparksTransform, scale);
    SetScale(topParticlesTransform, scale);
}

void Laser::PlaySound() {
    if (audioSource && PieceContacts::SoundOn()) audioSource->Play();
}

void Laser::StopSound() {
    if (audioSource && audioSource->IsPlaying()) audioSource->Stop();
}

void Laser::CancelGlowTweens() {
    if (warmUpTweenId) engine::Tween::Cancel(warmUpTweenId);
    if (coolDownTweenId) engine::Tween::Cancel(coolDownTweenId);
    warmUpTweenId = coolDownTweenId = 0;
}

// Only the emitter's glow shows during the warm-up; the top glow and sparks wait for
// SetParticles(true) when the beam fires.
void Laser::StartWarmUpGlow() {
    SetScale(bottomParticlesTransform, kWarmUpStartScale);
    if (bottomParticles) {
        bottomParticles->SetEmissionEnabled(true);
        bottomParticles->SetVisible(true);
    }
    if (bottomParticlesTransform)
        warmUpTweenId = engine::Tween::Scale(bottomParticlesTransform->Object(), engine::Vector3(1.0f), kWarmUpGrowSeconds)
                            .SetEase(engine::Ease::InCirc)
                            .Id();
}

// One value tween shrinks the three effects together. The particles are switched off only at its
// end, so that the shrinking can be seen.
void Laser::StartCoolDownGlow() {
    coolDownTweenId = engine::Tween::Value(&Object(), 1.0f, MIN_SCALE, TIME_COOLDOWN, [this](float s) { ScaleGlow(s); })
                          .SetEase(engine::Ease::InSine)
                          .SetOnComplete([this] {
                              SetParticles(false);
                              if (!beamActive) ShowBeam(false);
                          })
                          .Id();
}

// Phase and start time change together, because BeamOnAt counts forward from the pair.
void Laser::EnterPhase(LaserPhase next) {
    phase = next;
    phaseStartTime = engine::Time::Now();
}

// Walks the phases ahead until one ends after gameTime. With a warm-up begun at 10, it ends at
// 11.5 and the firing at 13.1, so 12 gives true and 13.5 gives false. A time before the current
// phase is answered with the current phase.
bool Laser::BeamOnAt(double gameTime) const {
    if (!beamActive || phase == LaserPhase::IDLE) return false;
    LaserPhase p = phase;
    double end = phaseStartTime + PhaseSeconds(p, startDelay);
    // A few cycles ahead at most: the bot looks a second or two forward.
    for (int guard = 0; gameTime >= end && guard < 64; ++guard) {
        p = NextPhase(p);
        end += PhaseSeconds(p, startDelay);
    }
    return p == LaserPhase::FIRING;
}

engine::Routine Laser::BeamCycle() {
    beamActive = true;
    beamVisible = false;
    ShowBeam(false);
    if (startDelay > 0.0f) {
        EnterPhase(LaserPhase::START_DELAY);
        co_await engine::WaitSeconds(startDelay);
    }
    // Stopping the cycle ends this routine at its wait, so each phase
    // starts only while the laser is out on the track.
    for (;;) {
        EnterPhase(LaserPhase::WARM_UP);
        PlaySound();
        StartWarmUpGlow();
        // The glow is full-grown after 1 second and holds for the other 0.5, a last warning before
        // the beam.
        co_await engine::WaitSeconds(kWarmUpSeconds);

        EnterPhase(LaserPhase::FIRING);
        beamVisible = true;
        ShowBeam(true);
        SetParticles(true);
        co_await engine::WaitSeconds(kFiringSeconds);

        EnterPhase(LaserPhase::COOL_DOWN);
        // The sound has run since the warm-up, through both waits.
        StopSound();
        beamVisible = false;
        ShowBeam(false);
        StartCoolDownGlow();
        // The glow is gone after 0.25 seconds; the rest of the 2.35 is the pause.
        co_await engine::WaitSeconds(kCoolDownSeconds);
    }
}
