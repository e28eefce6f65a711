#pragma once
// Every clip of the game, made by the synthesiser once per process and then
// shared: the loading scene may be built many times (tests, relaunches),
// the sounds are made once.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

class SoundBank {
public:
    struct Entry {
        std::string sourceName;
        engine::AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
    };

    // Makes every clip on first use.
    static SoundBank& Get();

    // The effect made for a source, or none.
    const Entry* Find(std::string_view sourceName) const;
    const Entry& MusicTrack1() const { return music; }
    const std::vector<Entry>& Effects() const { return effects; }

private:
    SoundBank();

    std::vector<Entry> effects;
    Entry music;
};
