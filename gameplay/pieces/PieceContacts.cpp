/*
 * Answers for the pieces whether a contact is the ball and whether sound may play, asking the game
 * and audio managers on each call.
 */
#include "gameplay/pieces/PieceContacts.h"

#include "device/AudioManager.h"
#include "gameplay/run/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"

namespace PieceContacts {

bool IsBall(const engine::Collider& other) {
    const int player = GameManager::HasInstance() ? GameManager::Instance().playerLayer0
                                                  : engine::Engine::Get().GetLayers().NameToLayer("Player");
    // A negative number is refused first; otherwise a collider with the same negative layer would
    // pass as the ball.
    return player >= 0 && other.Layer() == player;
}

bool SoundOn() { return AudioManager::HasInstance() && AudioManager::Instance().soundEnabled; }

void RestartSound(engine::AudioSource* source) {
    if (!source || !SoundOn()) return;
    source->Stop();
    source->Play();
}

}  // namespace PieceContacts
