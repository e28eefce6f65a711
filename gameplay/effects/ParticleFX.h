#pragma once
// The crash explosion, taken from its pool at the ball's position. It
// bursts in the colour of the ball that crashed and goes back to its pool a
// second later, or at once when the play area is cleared while it burns.
#include "gameplay/pools/PoolObjectKinds.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {
class ParticleSystem;
}

class ParticleFX : public engine::Component {
public:
    static constexpr float kEffectSeconds = 1.0f;

    INGAME_OBJECT objectType = INGAME_OBJECT::FX_EXPLOSION;
    engine::ParticleSystem* particleSystem = nullptr;           // played when the effect starts
    engine::ParticleSystem* explosionParticleSystem = nullptr;  // tinted in the ball's colour
    bool active = false;
    bool initialized = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    engine::Routine EffectRoutine();
    void ReturnToPool();
    void OnClearGameArea();

    engine::RoutineHandle effectRoutine;
    engine::Color initialStartColor{1.0f};
};
