#pragma once
// What the pieces need to know about the other side of a contact.
namespace engine {
class AudioSource;
class Collider;
}

namespace PieceContacts {
// The ball's layer ("Player"): pads and coins react to nothing else.
bool IsBall(const engine::Collider& other);
// Whether the player has sound switched on; pieces with sounds of their own
// stay as silent as the rest of the game when it is off.
bool SoundOn();
// Plays a piece's sound from its beginning, also if it is still playing;
// nothing with sound off or without a source.
void RestartSound(engine::AudioSource* source);
}  // namespace PieceContacts
