/*
 * Turns a melody table and a chord table into timed tones for the synthesiser. MusicTrack1Synth
 * walks the bars, and for each one an Arranger adds lead, pad, bass, bells and drums to one shared
 * Synth, placing each tone by bar and beat. RenderMusicTrack1 then renders the result to a clip,
 * while SoundBank takes the filled synthesiser and renders it itself. Both tables are indexed by
 * the same bar number, so they must stay equally long.
 */
#include "device/MusicTrack.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/compat/ParseFloat.h"

namespace {

using engine::synth::Envelope;
using engine::synth::MidiNote;
using engine::synth::NoteHz;
using engine::synth::Synth;
using engine::synth::Tone;
using engine::synth::Wave;

// The tune, one bar per line: "note:beats", "-" for a rest.
constexpr std::array<std::string_view, 8> melody = {
    "E5:1 G5:1 C6:1.5 B5:0.5",
    "D6:1 B5:1 G5:1.5 -:0.5",
    "C6:1 A5:1 E5:1 A5:1",
    "F5:1.5 A5:0.5 C6:1 A5:1",
    "G5:1 E5:0.5 G5:0.5 C6:1 E6:1",
    "D6:1.5 B5:0.5 G5:1 D5:1",
    "A5:1 C6:1 F5:1 A5:1",
    "G5:1.5 B5:0.5 D6:1 -:1",
};

// Chords under it, one per bar: the bass root and the pad's three notes.
struct Chord {
    int bass;
    std::array<int, 3> pad;
};
// Pad notes stay between 59 and 69, with chords inverted where needed, so the harmony moves in
// small steps from bar to bar.
constexpr std::array<Chord, 8> chords = {{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {60, 64, 69}},  // Am
    {41, {60, 65, 69}},  // F
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {41, {60, 65, 69}},  // F
    {43, {59, 62, 67}},  // G, turning back to C
}};

struct Note {
    int midi;  // -1 for a rest
    float beats;
};

// Splits a bar at its spaces and each token at its colon. A token without a colon, such as the
// empty one between two spaces, is skipped. A name MidiNote can't read becomes a rest, which still
// takes up its beats.
std::vector<Note> ParseBar(std::string_view bar) {
    std::vector<Note> notes;
    while (!bar.empty()) {
        const size_t space = bar.find(' ');
        const std::string_view token = bar.substr(0, space);
        bar = space == std::string_view::npos ? std::string_view{} : bar.substr(space + 1);
        const size_t colon = token.find(':');
        if (colon == std::string_view::npos) continue;
        float beats = 0.0f;
        engine::ParseFloat(token.substr(colon + 1), beats);
        const std::string_view name = token.substr(0, colon);
        notes.push_back({name == "-" ? -1 : MidiNote(name).value_or(-1), beats});
    }
    return notes;
}

class Arranger {
public:
    // Keeps only a reference, so the synthesiser must outlive the arranger.
    explicit Arranger(Synth& synth) : synth(synth) {}

    void Lead(int bar) {
        float beat = 0.0f;
        for (const Note& n : ParseBar(melody[bar])) {
            if (n.midi >= 0) {
                // Held for 85% of its length to part it from the next note: one beat of 0.5 s
                // sounds for 0.425 s before its release.
                Tone t = Base(Wave::Square, At(bar, beat), n.beats * 0.85f * beatSeconds, n.midi, 0.16f);
                t.pulseWidth = 0.3f;
                t.lowpassHz = 2800.0f;
                t.envelope = Envelope{0.01f, 0.12f, 0.6f, 0.12f};
                t.vibratoHz = 5.0f;
                t.vibratoCents = 8.0f;
                t.pan = 0.15f;
                synth.Add(t);
            }
            // Rests advance the beat too. The first bar's notes start at beats 0, 1, 2 and 3.5,
            // and its lengths add up to 4; a bar with another sum would leave a gap or run into
            // the next.
            beat += n.beats;
        }
    }

    void Pad(int bar) {
        // The three notes spread from left to right, at -0.4, 0 and 0.4.
        float pan = -0.4f;
        for (const int note : chords[bar].pad) {
            Tone t = Base(Wave::Triangle, At(bar, 0.0f), barSeconds * 0.9f, note, 0.07f);
            t.envelope = Envelope{0.25f, 0.4f, 0.8f, 0.5f};
            t.lowpassHz = 1800.0f;
            t.pan = pan;
            pan += 0.4f;
            synth.Add(t);
        }
    }

    void Bass(int bar) {
        for (const float beat : {0.0f, 1.5f, 2.0f, 3.0f}) {
            Tone t = Base(Wave::Triangle, At(bar, beat), 0.35f * beatSeconds, chords[bar].bass, 0.3f);
            t.envelope = Envelope{0.005f, 0.1f, 0.6f, 0.08f};
            synth.Add(t);
        }
    }

    // Soft bells on the off-beats, walking up the chord.
    void Sparkle(int bar) {
        for (int i = 0; i < 4; ++i) {
            // The fourth bell wraps round to the first chord note, and 12 semitones lift them all
            // an octave: 60, 64, 67 become 72, 76, 79, 72.
            const int note = chords[bar].pad[static_cast<size_t>(i % 3)] + 12;
            Tone t = Base(Wave::Sine, At(bar, i + 0.5f), 0.1f, note, 0.05f);
            t.envelope = Envelope{0.002f, 0.15f, 0.2f, 0.3f};
            t.fmRatio = 3.5f;
            t.fmIndex = 1.2f;
            t.fmDecaySeconds = 0.1f;
            t.pan = i % 2 ? 0.5f : -0.5f;
            synth.Add(t);
        }
    }

    void Drums(int bar) {
        for (const float beat : {0.0f, 2.0f}) {
            // Note 0 leaves the pitch unset; the glide from 150 down to 45 Hz is filled in below.
            Tone kick = Base(Wave::Sine, At(bar, beat), 0.06f, 0, 0.35f);
            kick.fromHz = 150.0f;
            kick.toHz = 45.0f;
            kick.envelope = Envelope{0.002f, 0.06f, 0.5f, 0.12f};
            synth.Add(kick);
        }
        for (const float beat : {1.0f, 3.0f}) {
            Tone snare = Base(Wave::Noise, At(bar, beat), 0.04f, 0, 0.12f);
            snare.lowpassHz = 5000.0f;
            snare.lowpassToHz = 1500.0f;
            snare.envelope = Envelope{0.001f, 0.05f, 0.3f, 0.1f};
            // Both snares of a bar share a seed, and each bar has its own.
            snare.seed = 100u + static_cast<uint32_t>(bar);
            synth.Add(snare);
        }
        for (int i = 0; i < 8; ++i) {
            // Eight hats, half a beat apart; the odd ones fall between the beats and are louder.
            Tone hat = Base(Wave::Noise, At(bar, i * 0.5f), 0.01f, 0, i % 2 ? 0.05f : 0.03f);
            hat.lowpassHz = 10000.0f;
            hat.envelope = Envelope{0.001f, 0.01f, 0.2f, 0.03f};
            // Runs from 200 to 263 over the eight bars, so no two hats share a seed and none meets
            // a snare's.
            hat.seed = 200u + static_cast<uint32_t>(bar * 8 + i);
            hat.pan = 0.3f;
            synth.Add(hat);
        }
    }

    // At 120 beats a minute a beat lasts 0.5 s and a four-beat bar 2 s. Members are initialised in
    // the order they are declared, so this one must stay above barSeconds, which is computed from
    // it.
    const float beatSeconds = 60.0f / musicTrack1Design.beatsPerMinute;
    const float barSeconds = beatSeconds * static_cast<float>(musicTrack1Design.beatsPerBar);

private:
    // Seconds from the start of the tune: bar 2, beat 1.5 gives 4 + 0.75 = 4.75 s.
    float At(int bar, float beat) const { return bar * barSeconds + beat * beatSeconds; }

    static Tone Base(Wave wave, float start, float hold, int midi, float volume) {
        Tone t;
        t.wave = wave;
        t.startSeconds = start;
        t.holdSeconds = hold;
        // Zero means no pitch here, for noise and for tones that set their own frequencies.
        t.fromHz = midi > 0 ? NoteHz(midi) : 0.0f;
        t.volume = volume;
        return t;
    }

    Synth& synth;
};

}  // namespace

Synth MusicTrack1Synth() {
    Synth synth(musicTrack1Design.sampleRate, 2);
    Arranger arranger(synth);
    // Eight bars of 2 s make a loop of 16 s, measured from the bars and not from where the last
    // tone ends.
    synth.SetLoopLength(arranger.barSeconds * static_cast<float>(melody.size()));
    for (int bar = 0; bar < static_cast<int>(melody.size()); ++bar) {
        arranger.Lead(bar);
        arranger.Pad(bar);
        arranger.Bass(bar);
        arranger.Sparkle(bar);
        arranger.Drums(bar);
    }
    return synth;
}

engine::AudioClip RenderMusicTrack1() { return MusicTrack1Synth().Render("musicTrack1", musicTrack1Peak); }
