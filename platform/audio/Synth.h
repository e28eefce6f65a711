#pragma once
// A small synthesiser that makes the game's sounds in code: oscillators,
// envelopes, pitch glides, frequency modulation for bells and a low-pass
// filter for noise, mixed into an AudioClip. Rendering is deterministic, so
// the same design always makes the same clip.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace engine::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

// Attack, decay to the sustain level while the note is held, then release.
struct Envelope {
    float attackSeconds = 0.005f;
    float decaySeconds = 0.08f;
    float sustainLevel = 0.6f;
    float releaseSeconds = 0.12f;

    // Level, 0..1, at t seconds after the note began, held for holdSeconds.
    float LevelAt(float t, float holdSeconds) const;
    float LengthSeconds(float holdSeconds) const { return holdSeconds + releaseSeconds; }
};

// One note or noise burst within a clip.
struct Tone {
    Wave wave = Wave::Sine;
    float startSeconds = 0.0f;
    float holdSeconds = 0.1f;
    float fromHz = 440.0f;
    float toHz = 0.0f;            // 0: steady; else an exponential glide over the hold
    float volume = 0.5f;
    Envelope envelope;
    float pulseWidth = 0.5f;      // square wave duty cycle
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float fmRatio = 0.0f;         // modulator frequency over carrier; 0: no modulation
    float fmIndex = 0.0f;         // modulation depth at the start
    float fmDecaySeconds = 0.0f;  // depth halves this often; 0: steady
    float lowpassHz = 0.0f;       // 0: unfiltered
    float lowpassToHz = 0.0f;     // 0: steady cut-off; else glides over the tone
    float pan = 0.0f;             // -1 left .. 1 right, for stereo clips
    uint32_t seed = 1;            // noise
};

class Synth {
public:
    Synth(int sampleRate, int channels);

    // Makes a looping clip of exactly this length: whatever rings past the
    // end comes round to the start, so the loop has no seam.
    void SetLoopLength(float seconds);
    void Add(const Tone& tone);

    // Mixes every tone; scales the result so that its loudest sample is
    // peak (peak <= 0 leaves the levels as they are).
    AudioClip Render(std::string name, float peak) const;
    // The same clip's 16-bit samples: out is made FrameCountNeeded() frames
    // of Channels() channels. Mixed a stretch at a time, so that the floats
    // of a long clip are never all held at once.
    void RenderPcm(std::vector<int16_t>& out, float peak) const;
    // The whole mix in floats, as the 16-bit samples are before rounding:
    // out holds FrameCountNeeded() frames of Channels() channels, all zero.
    void RenderInto(std::vector<float>& out, float peak) const;

    size_t FrameCountNeeded() const;
    int SampleRate() const { return sampleRate; }
    int Channels() const { return channels; }

private:
    class TonePlayer;
    // A player for each tone, for a clip of frames frames.
    std::vector<TonePlayer> Players(size_t frames) const;

    int sampleRate;
    int channels;
    std::optional<float> loopSeconds;
    std::vector<Tone> tones;
};

// Equal temperament, A4 = 440 Hz, MIDI numbering (C4 = 60).
float NoteHz(int midiNote);
// "C4", "F#5", "Bb3" as MIDI numbers; empty when the text is no note.
std::optional<int> MidiNote(std::string_view name);

}  // namespace engine::synth
