#pragma once
// How each of the game's sounds is made: the synthesiser's notes for every
// sound source, with the source's volume and whether it loops. The music
// track has a design of its own (MusicTrack.h).
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

struct SoundDesign {
    std::string_view sourceName;  // the AudioManager source it is made for
    float volume = 1.0f;          // the source's volume
    bool loop = false;
    float loopSeconds = 0.0f;     // length of a looping clip
    std::vector<engine::synth::Tone> tones;
};

// Sample rate of the sound effects.
inline constexpr int soundDesignSampleRate = 48000;
// Loudest sample of every rendered effect; volumes set the balance.
inline constexpr float soundDesignPeak = 0.9f;

const std::vector<SoundDesign>& SoundDesigns();
const SoundDesign* FindSoundDesign(std::string_view sourceName);
// The synthesiser set up with the design's notes, ready to render.
engine::synth::Synth SoundDesignSynth(const SoundDesign& design);
engine::AudioClip RenderSoundDesign(const SoundDesign& design);
