#pragma once
// A beam obstacle inside a shape wall. It cycles on its own: a warm-up glow
// at the emitter, the beam firing, a cool-down, a pause; over and over while
// the wall is out on the track.
#include "gameplay/pieces/LaserPhase.h"
#include "platform/core/Component.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class Laser : public engine::Component {
public:
    float startDelay = 0.0f;  // seconds before the first cycle
    float speed = 1.0f;       // texture scroll of the beam, per second
    engine::SceneObject* beam = nullptr;
    engine::Transform* particleTarget = nullptr;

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

private:
    engine::Routine BeamCycle();
    void EnterPhase(LaserPhase next);
    void ShowBeam(bool show);

    LaserPhase phase = LaserPhase::IDLE;
    double phaseStartTime = 0.0;
};
