#include "gameplay/effects/SoundFXScript.h"

#include "gameplay/pieces/PieceContacts.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

SoundFXScript::SoundFXScript() = default;
SoundFXScript::~SoundFXScript() = default;

void SoundFXScript::OnEnable() {
    // The pool's first enable, when it makes the object, plays nothing.
    if (initialised && autoPlay) Play();
    initialised = true;
}

void SoundFXScript::OnDisable() {
    playing = false;
    if (audioSource) audioSource->Stop();
}

void SoundFXScript::Play() {
    secondsLeft = 0.0f;
    if (audioSource) {
        if (audioSource->Clip()) secondsLeft = static_cast<float>(audioSource->Clip()->LengthSeconds());
        // Silent with the player's sound off, like every other sound; the
        // object still goes back when the clip would have ended.
        if (PieceContacts::SoundOn()) audioSource->Play();
    }
    playing = true;
}

void SoundFXScript::Update() {
    if (!playing) return;
    secondsLeft -= engine::Time::DeltaTime();
    if (secondsLeft <= 0.0f) Finish();
}

void SoundFXScript::Finish() {
    playing = false;
    if (!autoReturnToPool) return;
    if (audioSource) audioSource->Stop();
    if (PoolManager::HasInstance()) PoolManager::Instance().ReturnInGameObject(ingameObject, &Object());
}
