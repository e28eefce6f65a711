#pragma once
// Every clip of the game, made by the synthesiser once per process and then
// shared: the loading scene may be built many times (tests, relaunches),
// the sounds are made once.
//
// Making them all takes longer than the rest of a start, so the bank hands
// its clips out at once with their lengths but without their samples, and
// makes the samples when asked: in the background as soon as there is a
// device to hear them (MakeInBackground), or on the spot (MakeAll). A clip
// that is played before it is made plays as silence for as long as it lasts
// (see AudioClip); a silent game, which hears nothing, never makes them.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

class SoundBank {
public:
    struct Entry {
        std::string sourceName;
        engine::AudioClipPtr clip;
        float volume = 1.0f;
        bool loop = false;
    };

    // Every clip with its length, on first use; no samples made yet.
    static SoundBank& Get();

    // The effect made for a source, or none.
    const Entry* Find(std::string_view sourceName) const;
    const Entry& MusicTrack1() const { return music; }
    const std::vector<Entry>& Effects() const { return effects; }

    // Starts making every clip on a thread of its own, the effects first
    // and the music last; once is enough.
    void MakeInBackground();
    // Makes every clip not made yet, and returns when all are.
    void MakeAll();

private:
    SoundBank();

    // A clip still to be made, with what makes it.
    struct Making {
        engine::synth::Synth synth;
        float peak;
        std::shared_ptr<engine::AudioClip> clip;
    };

    Entry Promise(std::string name, engine::synth::Synth synth, float peak, float volume, bool loop);
    void MakeEverything();

    std::vector<Entry> effects;
    Entry music;
    std::vector<Making> making;
    std::once_flag madeOnce;
    std::once_flag backgroundOnce;
};
