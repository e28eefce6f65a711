/*
 * Runs one explosion per enable: OnEnable starts a routine that tints, plays, waits and hands the
 * object back to its pool. The active flag says that the routine is still pending, and whichever
 * path ends the effect clears it.
 */
#include "gameplay/effects/ParticleFX.h"

#include "gameplay/pools/PoolManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/render/ParticleSystem.h"

void ParticleFX::Awake() { Initialize(); }

// Called from both Awake and OnEnable, but reads the colour only once, before EffectRoutine first
// tints the system; a later read would pick up a ball's colour.
void ParticleFX::Initialize() {
    // Once its systems are connected (a template connects them after adding
    // the component).
    if (initialized || !explosionParticleSystem) return;
    initialStartColor = explosionParticleSystem->StartColor();
    initialized = true;
}

void ParticleFX::OnEnable() {
    Initialize();
    GameManager::OnClearGameArea.Attach(this, [this] { OnClearGameArea(); });
    if (!active) {
        active = true;
        effectRoutine = StartRoutine(EffectRoutine(), "ParticleFX");
    }
}

void ParticleFX::OnDisable() {
    GameManager::OnClearGameArea.Detach(this);
    if (active) {
        StopRoutine(effectRoutine);
        active = false;
    }
}

engine::Routine ParticleFX::EffectRoutine() {
    if (explosionParticleSystem)
        explosionParticleSystem->SetStartColor(GameManager::HasInstance() ? GameManager::Instance().explosionColor
                                                                          : initialStartColor);
    for (engine::ParticleSystem* system : {particleSystem, explosionParticleSystem})
        if (system) {
            // A reused object may still hold particles from its last burst.
            system->Clear();
            system->Play();
        }
    co_await engine::WaitSeconds(kEffectSeconds);
    if (active) {
        for (engine::ParticleSystem* system : {particleSystem, explosionParticleSystem})
            if (system) system->Clear();
        // Cleared before the return, so that if the pool disables the object, OnDisable does not
        // stop this routine from within itself.
        active = false;
        ReturnToPool();
    }
}

void ParticleFX::OnClearGameArea() {
    // Still burning when the game-end menu clears the area: back at once.
    if (active) {
        StopRoutine(effectRoutine);
        active = false;
    }
    ReturnToPool();
}

void ParticleFX::ReturnToPool() {
    if (PoolManager::HasInstance()) PoolManager::Instance().ReturnInGameObject(objectType, &Object());
}
