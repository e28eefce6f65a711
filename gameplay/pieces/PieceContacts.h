#pragma once
// What the pieces need to know about the other side of a contact.
namespace engine {
class Collider;
}

namespace PieceContacts {
// The ball's layer ("Player"): pads and coins react to nothing else.
bool IsBall(const engine::Collider& other);
// Whether the player has sound switched on; pieces with sounds of their own
// stay as silent as the rest of the game when it is off.
bool SoundOn();
}  // namespace PieceContacts
