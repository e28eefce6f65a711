#include "gameplay/pieces/Laser.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

using namespace LaserTiming;

void Laser::Awake() {
    ShowBeam(false);
    initialized = true;
}

void Laser::OnEnable() {
    ShowBeam(false);
    if (!beamActive && initialized) beamRoutine = StartRoutine(BeamCycle(), "LaserCycle");
}

void Laser::OnDisable() {
    if (beamActive) StopRoutine(beamRoutine);
    ShowBeam(false);
    beamActive = beamVisible = false;
    phase = LaserPhase::IDLE;
}

void Laser::ShowBeam(bool show) {
    if (beam) beam->SetActive(show);
}

void Laser::EnterPhase(LaserPhase next) {
    phase = next;
    phaseStartTime = engine::Time::Now();
}

bool Laser::BeamOnAt(double gameTime) const {
    if (!beamActive || phase == LaserPhase::IDLE) return false;
    LaserPhase p = phase;
    double end = phaseStartTime + PhaseSeconds(p, startDelay);
    // A few cycles ahead at most: the bot looks a couple of seconds forward.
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
    for (;;) {
        EnterPhase(LaserPhase::WARM_UP);
        co_await engine::WaitSeconds(WARM_UP_SECONDS);

        EnterPhase(LaserPhase::FIRING);
        beamVisible = true;
        ShowBeam(true);
        co_await engine::WaitSeconds(FIRING_SECONDS);

        EnterPhase(LaserPhase::COOL_DOWN);
        beamVisible = false;
        ShowBeam(false);
        co_await engine::WaitSeconds(COOL_DOWN_SECONDS);
    }
}
