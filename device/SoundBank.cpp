#include "device/SoundBank.h"

#include <system_error>
#include <thread>

#include "device/MusicTrack.h"
#include "device/SoundDesigns.h"

SoundBank& SoundBank::Get() {
    // Never freed: a thread still making the clips when the process ends
    // writes into them to the last.
    static SoundBank* bank = new SoundBank;
    return *bank;
}

SoundBank::SoundBank() {
    for (const SoundDesign& d : SoundDesigns())
        effects.push_back(Promise(std::string(d.sourceName), SoundDesignSynth(d), soundDesignPeak, d.volume, d.loop));
    music = Promise("musicTrack1", MusicTrack1Synth(), musicTrack1Peak, musicTrack1Design.volume, true);
}

SoundBank::Entry SoundBank::Promise(std::string name, engine::synth::Synth synth, float peak, float volume,
                                    bool loop) {
    auto clip = std::make_shared<engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = synth.SampleRate();
    clip->channels = synth.Channels();
    // The samples are made room for by their maker: a silent game never
    // needs the room, and a start need not wait for it to be cleared.
    clip->promisedFrames = synth.FrameCountNeeded();
    clip->made = std::make_shared<std::atomic<bool>>(false);
    making.push_back(Making{std::move(synth), peak, clip});
    return Entry{std::move(name), clip, volume, loop};
}

void SoundBank::MakeEverything() {
    for (Making& m : making) {
        m.synth.RenderPcm(m.clip->samples, m.peak);
        m.clip->made->store(true, std::memory_order_release);
    }
}

void SoundBank::MakeAll() {
    std::call_once(madeOnce, [this] { MakeEverything(); });
}

void SoundBank::MakeInBackground() {
    std::call_once(backgroundOnce, [this] {
        try {
            std::thread([this] { MakeAll(); }).detach();
        } catch (const std::system_error&) {
            // No thread can start (a browser build has none): made now, at
            // once, rather than never.
            MakeAll();
        }
    });
}

// Searches the effects only, by exact name, so "musicTrack1" gives null.
const SoundBank::Entry* SoundBank::Find(std::string_view sourceName) const {
    for (const Entry& e : effects)
        if (e.sourceName == sourceName) return &e;
    return nullptr;
}
