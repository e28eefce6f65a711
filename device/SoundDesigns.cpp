/*
 * Builds a fixed table of sound effects, each one a list of synthesiser tones under a source name,
 * and turns an entry into a synth or a finished clip. Small builders fill in one tone for a blip,
 * bell, coin note, noise or click, and MakeDesigns combines them into designs. The table is made
 * on the first request and never changed afterwards, so references and pointers into it stay good
 * until the program ends. Rendering goes from a design through SoundDesignSynth, which adds its
 * tones to a fresh synth, to the clip.
 */
#include "device/SoundDesigns.h"

#include <string>

namespace {

using engine::synth::Envelope;
using engine::synth::NoteHz;
using engine::synth::Tone;
using engine::synth::Wave;

// Short, percussive: most interface sounds are over in a few hundredths.
constexpr Envelope pluck{0.002f, 0.04f, 0.35f, 0.05f};
constexpr Envelope tick{0.0005f, 0.006f, 0.0f, 0.008f};
constexpr Envelope pop{0.004f, 0.05f, 0.5f, 0.06f};
// The last value is the release, so a bell held for only 0.04 s still fades for 0.35 s and
// overlaps the note after it.
constexpr Envelope ring{0.002f, 0.15f, 0.3f, 0.35f};

// Sets only the fields every sound needs; the rest keep Tone's defaults, and callers change
// filter, vibrato or modulation on the returned copy. A glide gives both frequencies, such as 1400
// to 900 Hz, while a steady note passes 0 for toHz.
Tone Blip(Wave wave, float start, float hold, float fromHz, float toHz, float volume, Envelope envelope = pluck) {
    Tone t;
    t.wave = wave;
    t.startSeconds = start;
    t.holdSeconds = hold;
    t.fromHz = fromHz;
    t.toHz = toHz;
    t.volume = volume;
    t.envelope = envelope;
    return t;
}

// A struck metal sound: a sine with a bright, quickly fading modulation.
Tone Bell(float start, int midi, float hold, float volume, float brightness = 2.0f) {
    Tone t = Blip(Wave::Sine, start, hold, NoteHz(midi), 0.0f, volume, ring);
    // A ratio that is not a whole number puts the added partials off the note's harmonics, which
    // is what makes it sound like metal.
    t.fmRatio = 3.5f;
    t.fmIndex = brightness;
    // Much shorter than the 0.35 s release of the ring envelope, so the strike is bright and the
    // tail is close to a plain sine.
    t.fmDecaySeconds = 0.08f;
    return t;
}

// The two-note chime of a coin; a narrow pulse, softened.
Tone CoinNote(float start, int midi, float hold, float volume) {
    Tone t = Blip(Wave::Square, start, hold, NoteHz(midi), 0.0f, volume, Envelope{0.001f, 0.05f, 0.6f, 0.08f});
    // A quarter-width pulse has no fourth, eighth or twelfth harmonic and sounds thinner than an
    // even square wave.
    t.pulseWidth = 0.25f;
    t.lowpassHz = 7000.0f;
    return t;
}

// Noise has no pitch, so both frequencies are 0; its colour comes from the lowpass moving between
// the two cutoffs, and a fixed cutoff passes 0 as the second. Layers that start together, such as
// the explosion's with seeds 6 and 7, need different seeds so that they do not repeat the same
// noise.
Tone Noise(float start, float hold, float lowpassFrom, float lowpassTo, float volume, Envelope envelope,
           uint32_t seed = 1) {
    Tone t = Blip(Wave::Noise, start, hold, 0.0f, 0.0f, volume, envelope);
    t.lowpassHz = lowpassFrom;
    t.lowpassToHz = lowpassTo;
    t.seed = seed;
    return t;
}

// A 3 ms burst laid under a pitched blip to give it a hard edge; callers choose only its time and
// loudness.
Tone Click(float start, float volume) { return Noise(start, 0.003f, 6000.0f, 0.0f, volume, tick, 11); }

// A rising run of square-wave steps that lands on a held, wavering top C
// with a bell struck over it: the sound of winning something.
struct FanfareShape {
    std::vector<int> steps;  // MIDI notes of the run, one per step
    float stepSeconds;
    // Kept below stepSeconds by both callers: 0.08 s of every 0.1 s leaves 0.02 s between holds,
    // so the steps stay separate.
    float stepHold;
    float lowpassHz;
    float topHold;
    float topRelease;
    float vibratoHz;
    // Hundredths of a semitone, so 15 is a slight waver.
    float vibratoCents;
    int bellMidi;
    float bellHold;
    float bellVolume;
};

// The design keeps only a view of sourceName, so the name must outlive the table; the callers pass
// string literals.
SoundDesign Fanfare(std::string_view sourceName, const FanfareShape& shape) {
    SoundDesign fanfare{sourceName, 0.9f, false, 0.0f, {}};
    for (size_t i = 0; i < shape.steps.size(); ++i) {
        Tone step = Blip(Wave::Square, shape.stepSeconds * static_cast<float>(i), shape.stepHold,
                         NoteHz(shape.steps[i]), 0.0f, 0.3f, pop);
        step.lowpassHz = shape.lowpassHz;
        fanfare.tones.push_back(step);
    }
    // The top note takes the slot after the last step: three steps of 0.1 s put it at 0.3 s, four
    // of 0.09 s at 0.36 s. With no steps it would start at once.
    const float topStart = shape.stepSeconds * static_cast<float>(shape.steps.size());
    // The top is always MIDI note 84, whatever the run, so the steps have to be chosen to lead up
    // to it.
    Tone top = Blip(Wave::Square, topStart, shape.topHold, NoteHz(84), 0.0f, 0.35f,
                    Envelope{0.01f, 0.1f, 0.7f, shape.topRelease});
    top.lowpassHz = shape.lowpassHz;
    top.vibratoHz = shape.vibratoHz;
    top.vibratoCents = shape.vibratoCents;
    fanfare.tones.push_back(top);
    fanfare.tones.push_back(Bell(topStart, shape.bellMidi, shape.bellHold, shape.bellVolume));
    return fanfare;
}

// Entries are filled by position: name, volume, loop, loop length, tones. A new field in the
// middle of SoundDesign would shift them all. Names must be unique, because the lookup stops at
// the first match.
std::vector<SoundDesign> MakeDesigns() {
    std::vector<SoundDesign> d;
    d.push_back({"soundfxButtonClick", 0.8f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.02f, 1400.0f, 900.0f, 0.7f), Click(0.0f, 0.15f)}});
    // Starts at 900 Hz, where the forward click ends, and falls further, so the two sound like a
    // pair.
    d.push_back({"soundfxBackButtonClick", 0.8f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.03f, 900.0f, 520.0f, 0.7f), Click(0.0f, 0.15f)}});
    d.push_back({"soundfxScrollViewTick", 0.5f, false, 0.0f,
                 {Blip(Wave::Triangle, 0.0f, 0.008f, 2400.0f, 0.0f, 0.6f, tick), Click(0.0f, 0.1f)}});
    // Two bursts 0.07 s apart make the shutter open and close; the second is darker and has a low
    // thump under it.
    d.push_back({"soundfxCamera", 0.8f, false, 0.0f,
                 {Noise(0.0f, 0.015f, 9000.0f, 3000.0f, 0.6f, Envelope{0.001f, 0.01f, 0.5f, 0.02f}, 3),
                  Noise(0.07f, 0.04f, 6000.0f, 900.0f, 0.7f, Envelope{0.001f, 0.03f, 0.4f, 0.05f}, 4),
                  Blip(Wave::Sine, 0.07f, 0.04f, 180.0f, 90.0f, 0.4f)}});
    d.push_back({"soundfxCoinHitCounter", 0.55f, false, 0.0f,
                 {CoinNote(0.0f, 83, 0.05f, 0.5f), CoinNote(0.05f, 88, 0.16f, 0.5f)}});
    d.push_back({"soundfxCoinPickup", 0.6f, false, 0.0f,
                 {Bell(0.0f, 88, 0.04f, 0.5f), Bell(0.04f, 95, 0.12f, 0.5f)}});
    {
        SoundDesign gift{"soundfxGift", 0.9f, false, 0.0f, {}};
        const int notes[] = {72, 76, 79, 84, 88};
        // The bound must match the length of notes. The last bell starts at 0.28 s, inside the
        // 0.35 s hold of the faint noise added below.
        for (int i = 0; i < 5; ++i) gift.tones.push_back(Bell(0.07f * i, notes[i], 0.12f, 0.45f));
        gift.tones.push_back(Noise(0.0f, 0.35f, 12000.0f, 6000.0f, 0.05f, Envelope{0.05f, 0.2f, 0.3f, 0.3f}, 5));
        d.push_back(std::move(gift));
    }
    d.push_back({"soundfxExplosion1", 1.0f, false, 0.0f,
                 {Noise(0.0f, 0.25f, 4000.0f, 150.0f, 0.9f, Envelope{0.002f, 0.2f, 0.6f, 0.9f}, 6),
                  Noise(0.0f, 0.1f, 1500.0f, 400.0f, 0.4f, Envelope{0.001f, 0.08f, 0.3f, 0.4f}, 7),
                  Blip(Wave::Sine, 0.0f, 0.3f, 110.0f, 35.0f, 0.9f, Envelope{0.002f, 0.1f, 0.7f, 0.3f})}});
    d.push_back({"soundfxPopupAppear", 0.6f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.1f, 420.0f, 840.0f, 0.6f, pop),
                  Blip(Wave::Triangle, 0.0f, 0.1f, 840.0f, 1680.0f, 0.15f, pop)}});
    // The same two glides as the appearing popup with their ends swapped; change both together to
    // keep them mirrored.
    d.push_back({"soundfxPopupDisappear", 0.6f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.1f, 840.0f, 420.0f, 0.6f, pop),
                  Blip(Wave::Triangle, 0.0f, 0.1f, 1680.0f, 840.0f, 0.15f, pop)}});
    d.push_back({"soundfxButtonToggle", 0.7f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.012f, 1200.0f, 0.0f, 0.6f), Click(0.0f, 0.1f),
                  Blip(Wave::Sine, 0.05f, 0.015f, 1600.0f, 0.0f, 0.6f), Click(0.05f, 0.1f)}});
    d.push_back({"soundfxBuyItem", 0.85f, false, 0.0f,
                 {Bell(0.0f, 84, 0.06f, 0.5f), Bell(0.08f, 91, 0.2f, 0.5f),
                  Noise(0.02f, 0.2f, 11000.0f, 5000.0f, 0.06f, Envelope{0.02f, 0.1f, 0.4f, 0.2f}, 8)}});
    d.push_back({"soundfxButtonAppear1", 0.5f, false, 0.0f, {Blip(Wave::Sine, 0.0f, 0.06f, 500.0f, 1000.0f, 0.6f, pop)}});
    d.push_back({"soundfxButtonAppear2", 0.5f, false, 0.0f, {Blip(Wave::Sine, 0.0f, 0.06f, 600.0f, 1200.0f, 0.6f, pop)}});
    d.push_back({"soundfxButtonAppear3", 0.5f, false, 0.0f, {Blip(Wave::Sine, 0.0f, 0.06f, 700.0f, 1400.0f, 0.6f, pop)}});
    d.push_back({"soundfxBallChange", 0.6f, false, 0.0f,
                 {Noise(0.0f, 0.15f, 400.0f, 3000.0f, 0.5f, Envelope{0.03f, 0.1f, 0.6f, 0.1f}, 9),
                  Blip(Wave::Sine, 0.0f, 0.15f, 300.0f, 600.0f, 0.3f, pop)}});
    // Designated initialisers must follow the order in which FanfareShape declares its fields.
    d.push_back(Fanfare("soundfxNewItemUnlocked", {.steps = {72, 76, 79},
                                                   .stepSeconds = 0.1f,
                                                   .stepHold = 0.08f,
                                                   .lowpassHz = 3500.0f,
                                                   .topHold = 0.4f,
                                                   .topRelease = 0.3f,
                                                   .vibratoHz = 5.5f,
                                                   .vibratoCents = 15.0f,
                                                   .bellMidi = 96,
                                                   .bellHold = 0.2f,
                                                   .bellVolume = 0.25f}));
    {
        SoundDesign cascade{"soundfxCoinRewardUnlocked", 0.75f, false, 0.0f, {}};
        // Three pairs, each rising five semitones like the pair in soundfxCoinHitCounter, starting
        // from 83, 86 and 90.
        const int notes[] = {83, 88, 86, 91, 90, 95};
        for (int i = 0; i < 6; ++i) cascade.tones.push_back(CoinNote(0.07f * i, notes[i], 0.06f, 0.4f));
        d.push_back(std::move(cascade));
    }
    // Played once per loading percent with a rising pitch.
    d.push_back({"soundfxLoading", 0.35f, false, 0.0f,
                 {Blip(Wave::Sine, 0.0f, 0.03f, 880.0f, 0.0f, 0.6f), Blip(Wave::Triangle, 0.0f, 0.02f, 1760.0f, 0.0f, 0.15f)}});
    {
        SoundDesign done{"soundfxLoadingComplete", 0.8f, false, 0.0f, {}};
        // All the bells start at 0, so this is a chord and not a run; the lower brightness of 1.2
        // keeps four at once from sounding harsh.
        for (const int note : {72, 76, 79, 84}) done.tones.push_back(Bell(0.0f, note, 0.3f, 0.3f, 1.2f));
        for (const int note : {60, 67}) {
            Tone pad = Blip(Wave::Triangle, 0.0f, 0.3f, NoteHz(note), 0.0f, 0.2f, Envelope{0.05f, 0.1f, 0.8f, 0.4f});
            done.tones.push_back(pad);
        }
        d.push_back(std::move(done));
    }
    // A one-second tick-tock that loops while the continue offer runs.
    d.push_back({"soundfxClock", 0.6f, true, 1.0f,
                 {Blip(Wave::Sine, 0.0f, 0.01f, 2000.0f, 0.0f, 0.5f, tick), Click(0.0f, 0.3f),
                  Blip(Wave::Sine, 0.5f, 0.01f, 1400.0f, 0.0f, 0.5f, tick), Click(0.5f, 0.25f)}});
    d.push_back(Fanfare("soundfxHighscore", {.steps = {67, 72, 76, 79},
                                             .stepSeconds = 0.09f,
                                             .stepHold = 0.07f,
                                             .lowpassHz = 4000.0f,
                                             .topHold = 0.5f,
                                             .topRelease = 0.35f,
                                             .vibratoHz = 6.0f,
                                             .vibratoCents = 18.0f,
                                             .bellMidi = 91,
                                             .bellHold = 0.3f,
                                             .bellVolume = 0.2f}));
    d.push_back({"soundfxScore", 0.7f, false, 0.0f,
                 {Bell(0.0f, 93, 0.05f, 0.5f, 1.5f), Blip(Wave::Sine, 0.0f, 0.05f, NoteHz(81), 0.0f, 0.25f, ring)}});
    {
        Tone low = Blip(Wave::Square, 0.0f, 0.1f, NoteHz(52), 0.0f, 0.4f, Envelope{0.003f, 0.05f, 0.7f, 0.05f});
        low.lowpassHz = 1200.0f;
        // Copied after the lowpass is set, so lower and beat inherit the same 1200 Hz cutoff.
        Tone lower = low;
        lower.startSeconds = 0.14f;
        lower.holdSeconds = 0.18f;
        lower.fromHz = NoteHz(48);
        // Must come after lower has its own time and pitch, since beat differs from it only in the
        // detune.
        Tone beat = lower;
        beat.fromHz *= 1.01f;  // a slight detune makes it buzz like a wrong answer
        d.push_back({"soundfxError", 0.75f, false, 0.0f, {low, lower, beat}});
    }
    // The speed burst: a rush of air opening up, with a rising tone under it.
    d.push_back({"soundfxSpeedBoost", 0.7f, false, 0.0f,
                 {Noise(0.0f, 0.35f, 600.0f, 7000.0f, 0.5f, Envelope{0.03f, 0.2f, 0.5f, 0.25f}, 12),
                  Blip(Wave::Triangle, 0.0f, 0.3f, 220.0f, 880.0f, 0.3f, Envelope{0.02f, 0.1f, 0.6f, 0.2f})}});
    // The jump pad: a springy boing, a sine bent up and wobbling, over a
    // soft thump of the pad giving way.
    {
        Tone spring = Blip(Wave::Sine, 0.0f, 0.16f, 180.0f, 620.0f, 0.6f, Envelope{0.003f, 0.08f, 0.6f, 0.12f});
        // At 18 Hz the 0.16 s hold has room for about three wobbles.
        spring.vibratoHz = 18.0f;
        spring.vibratoCents = 60.0f;
        Tone thump = Blip(Wave::Sine, 0.0f, 0.05f, 120.0f, 60.0f, 0.5f, Envelope{0.001f, 0.04f, 0.3f, 0.05f});
        d.push_back({"soundfxJumpPad", 0.75f, false, 0.0f, {spring, thump, Click(0.0f, 0.2f)}});
    }
    // The speed pad: a bright electric zip up the scale, two detuned saws
    // through an opening filter.
    {
        Tone zip = Blip(Wave::Saw, 0.0f, 0.12f, 440.0f, 1760.0f, 0.35f, Envelope{0.002f, 0.05f, 0.5f, 0.08f});
        zip.lowpassHz = 1500.0f;
        zip.lowpassToHz = 9000.0f;
        Tone beat = zip;
        // Both ends are scaled alike, 440 to 445.28 Hz and 1760 to 1781.12 Hz, so the detune stays
        // the same through the whole glide.
        beat.fromHz *= 1.012f;
        beat.toHz *= 1.012f;
        d.push_back({"soundfxSpeedPad", 0.6f, false, 0.0f, {zip, beat, Click(0.0f, 0.15f)}});
    }
    return d;
}

}  // namespace

const std::vector<SoundDesign>& SoundDesigns() {
    // A static local is built on the first call, and the language makes later or concurrent
    // callers wait for that one build.
    static const std::vector<SoundDesign> designs = MakeDesigns();
    return designs;
}

// Compares whole names, case included, one entry after another. The pointer leads into the static
// table, so the caller must not delete it; an unknown name gives null, which has to be checked.
const SoundDesign* FindSoundDesign(std::string_view sourceName) {
    for (const SoundDesign& d : SoundDesigns())
        if (d.sourceName == sourceName) return &d;
    return nullptr;
}

engine::synth::Synth SoundDesignSynth(const SoundDesign& design) {
    engine::synth::Synth synth(soundDesignSampleRate, 1);
    // loopSeconds counts only for a looping design, so the others leave it at 0. For the clock, a
    // length of 1 s with beats at 0 and 0.5 s keeps the spacing even across the seam.
    if (design.loop) synth.SetLoopLength(design.loopSeconds);
    for (const Tone& t : design.tones) synth.Add(t);
    return synth;
}

// The clip takes the source's name. Its level comes from the shared peak, so tone volumes matter
// only against each other within a design; design.volume is not applied here and is left for
// playback.
engine::AudioClip RenderSoundDesign(const SoundDesign& design) {
    return SoundDesignSynth(design).Render(std::string(design.sourceName), soundDesignPeak);
}
