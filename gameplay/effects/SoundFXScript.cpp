#include "gameplay/effects/SoundFXScript.h"

#include "gameplay/pieces/PieceContacts.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/audio/AudioSource.h"

SoundFXScript::SoundFXScript() = default;
SoundFXScript::~SoundFXScript() = default;

void SoundFXScript::OnEnable() {
    // The pool's first enable, when it makes the object, plays nothing.
    if (initialised && autoPlay) playRoutine = StartRoutine(PlayRoutine(), "SoundFX");
    initialised = true;
}

void SoundFXScript::OnDisable() {
    StopRoutine(playRoutine);
    if (audioSource) audioSource->Stop();
}

engine::Routine SoundFXScript::PlayRoutine() {
    float seconds = 0.0f;
    if (audioSource) {
        if (audioSource->Clip()) seconds = static_cast<float>(audioSource->Clip()->LengthSeconds());
        // Silent with the player's sound off, like every other sound; the
        // object still goes back when the clip would have ended.
        if (PieceContacts::SoundOn()) audioSource->Play();
    }
    co_await engine::WaitSeconds(seconds);
    if (autoReturnToPool) {
        if (audioSource) audioSource->Stop();
        if (PoolManager::HasInstance()) PoolManager::Instance().ReturnInGameObject(ingameObject, &Object());
    }
}
