/*
 * Renders every sound design and the music track into clips when the bank is first asked for, then
 * serves effects by source name and the music through its own accessor.
 */
#include "device/SoundBank.h"

#include <memory>

#include "device/MusicTrack.h"
#include "device/SoundDesigns.h"

SoundBank& SoundBank::Get() {
    static SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    for (const SoundDesign& d : SoundDesigns()) {
        effects.push_back(Entry{std::string(d.sourceName),
                                std::make_shared<const engine::AudioClip>(RenderSoundDesign(d)), d.volume, d.loop});
    }
    music = Entry{"musicTrack1", std::make_shared<const engine::AudioClip>(RenderMusicTrack1()),
                  musicTrack1Design.volume, true};
}

// Searches the effects only, by exact name, so "musicTrack1" gives null.
const SoundBank::Entry* SoundBank::Find(std::string_view sourceName) const {
    for (const Entry& e : effects)
        if (e.sourceName == sourceName) return &e;
    return nullptr;
}
