/*
 * Restarts the pad's sound when the ball touches it and disarms the wall's collider, which stays
 * off until SetJumpWall(true).
 */
#include "gameplay/pieces/JumpScript.h"

#include "gameplay/pieces/PieceContacts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

// Defined here because destroying the audio source needs its complete type, which the header only
// forward-declares.
JumpScript::JumpScript() = default;
JumpScript::~JumpScript() = default;

void JumpScript::SetJumpWall(bool on) {
    if (jumpWall) jumpWall->SetActive(on);
    if (jumpWallCollider) jumpWallCollider->SetEnabled(on);
}

// Goes by the collider first, so it turns false after a launch although the wall is still shown.
bool JumpScript::JumpWallOn() const {
    return jumpWallCollider && jumpWallCollider->Enabled() && (!jumpWall || jumpWall->ActiveInHierarchy());
}

void JumpScript::OnTriggerEnter(engine::Collider& other) {
    if (!PieceContacts::IsBall(other)) return;
    PieceContacts::RestartSound(audioSource.get());
    // Only the collider goes: the wall stays in sight behind the ball.
    if (jumpWallCollider) jumpWallCollider->SetEnabled(false);
}
