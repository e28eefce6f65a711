#pragma once
// The mixer's groups and a named setting of their volumes. The game moves
// the mixer between snapshots (normal play, and any later ones such as a
// muffled pause) instead of touching every source.
#include <string>

namespace engine {

enum class MixerGroup : int { Music = 0, Sfx = 1 };

struct MixerSnapshot {
    std::string name;
    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float sfxVolume = 1.0f;

    float GroupVolume(MixerGroup group) const {
        return masterVolume * (group == MixerGroup::Music ? musicVolume : sfxVolume);
    }
};

}  // namespace engine
