#pragma once
// The game's one music track: a light, looping tune in C major, eight bars
// at 120 beats a minute, made by the synthesiser.
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

struct MusicTrackDesign {
    float beatsPerMinute = 120.0f;
    int beatsPerBar = 4;
    int sampleRate = 48000;
    float volume = 0.7f;  // the music source's volume
};

inline constexpr MusicTrackDesign musicTrack1Design{};
// The loudest sample of the rendered track.
inline constexpr float musicTrack1Peak = 0.8f;

// The synthesiser with every note of the tune, ready to render.
engine::synth::Synth MusicTrack1Synth();
// A stereo clip exactly as long as the tune, seamless when looped.
engine::AudioClip RenderMusicTrack1();
