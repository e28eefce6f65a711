#include "gameplay/pieces/SpeedScript.h"

#include "gameplay/pieces/PieceContacts.h"
#include "platform/audio/AudioSource.h"

void SpeedScript::OnTriggerEnter(engine::Collider& other) {
    if (!PieceContacts::IsBall(other)) return;
    if (audioSource && PieceContacts::SoundOn()) {
        audioSource->Stop();
        audioSource->Play();
    }
}
