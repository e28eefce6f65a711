/*
 * Restarts the pad's sound when the ball touches it and ignores other contacts.
 */
#include "gameplay/pieces/SpeedScript.h"

#include "gameplay/pieces/PieceContacts.h"
#include "platform/audio/AudioSource.h"

SpeedScript::SpeedScript() = default;
SpeedScript::~SpeedScript() = default;

void SpeedScript::OnTriggerEnter(engine::Collider& other) {
    if (PieceContacts::IsBall(other)) PieceContacts::RestartSound(audioSource.get());
}
