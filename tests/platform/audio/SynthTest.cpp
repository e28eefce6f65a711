/*
 * Renders short clips from known tones and measures them: pitch by counting zero crossings,
 * loudness by peak, timing by reading samples at given moments. Most tests take a plain tone from
 * Steady, change the fields under test, add it to a Synth of their own and call Render, whose
 * second argument is the peak to scale to, with 0 leaving levels as mixed. The last test instead
 * holds Render's 16-bit clip against the float mix that RenderInto writes for the same tones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/Synth.h"

namespace {

using engine::AudioClip;
using engine::synth::Envelope;
using engine::synth::MidiNote;
using engine::synth::NoteHz;
using engine::synth::Synth;
using engine::synth::Tone;
using engine::synth::Wave;

// Frames per second of every clip here; the tests also multiply times by it to get frame indices.
constexpr int rate = 48000;

// Upward zero crossings of a mono clip between two times: the frequency
// times the span for a clean tone.
int RisingCrossings(const AudioClip& clip, double from, double to) {
    int count = 0;
    const auto first = static_cast<size_t>(from * clip.sampleRate);
    const auto last = std::min(clip.samples.size(), static_cast<size_t>(to * clip.sampleRate));
    // Starting one past the first sample keeps i - 1 inside the span. Samples are read in a row,
    // so a stereo clip would have its left and right values compared with each other.
    for (size_t i = first + 1; i < last; ++i)
        if (clip.samples[i - 1] < 0 && clip.samples[i] >= 0) ++count;
    return count;
}

// The envelope is close to a rectangle: 1 ms up, no decay, full level while held, 1 ms down.
// Crossings and peaks then depend on the wave alone, and a tone held for 1 s lasts 1.001 s.
Tone Steady(Wave wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.fromHz = hz;
    t.holdSeconds = seconds;
    t.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.001f};
    return t;
}

TEST(Synth, NotesByNameAndNumber) {
    // Note 69 is the 440 Hz reference; note 60 lies nine semitones lower, 440 * 2^(-9/12) =
    // 261.63.
    EXPECT_FLOAT_EQ(NoteHz(69), 440.0f);
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01f);
    // A valid name gives 12 * (octave + 1) plus its semitone: F#5 is 72 + 6 = 78, and in "c-1" the
    // minus belongs to the octave, giving 0. Refused are unknown letters, a missing octave,
    // trailing text and results above 127, such as C99.
    const std::pair<const char*, std::optional<int>> names[] = {
        {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"c-1", 0}, {"G9", 127},
        {"H4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt}, {"C4x", std::nullopt}, {"", std::nullopt},
        {"C99", std::nullopt},
    };
    for (const auto& [name, midi] : names) EXPECT_EQ(MidiNote(name), midi) << name;
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndDiesAway) {
    // Attack, decay, sustain level and release, with the note let go at 1.0 s. At 0.2 s the decay
    // is half done, so the level is midway between 1 and 0.5, which is 0.75.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(e.LevelAt(-0.01f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.2f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.9f, 1.0f), 0.5f);
    // Halfway through the release only the bounds are checked, so the curve of the fall is free to
    // change.
    EXPECT_GT(e.LevelAt(1.2f, 1.0f), 0.0f);
    EXPECT_LT(e.LevelAt(1.2f, 1.0f), 0.5f);
    // Past the release the level must be exactly zero, while at its very end, 1.4 s, a float
    // rounding error is allowed.
    EXPECT_EQ(e.LevelAt(1.45f, 1.0f), 0.0f);
    EXPECT_NEAR(e.LevelAt(1.4f, 1.0f), 0.0f, 1e-6f);
    // Let go during the attack: the release starts from where the level was.
    EXPECT_LT(e.LevelAt(0.06f, 0.05f), 0.5f);
}

TEST(Synth, EachWaveSoundsAtItsFrequency) {
    for (const Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        Synth synth(rate, 1);
        synth.Add(Steady(wave, 440.0f, 1.0f));
        const AudioClip clip = synth.Render("tone", 0.8f);
        // The tolerance of 3 covers a cycle cut off at either end of the clip.
        EXPECT_NEAR(RisingCrossings(clip, 0.0, 1.0), 440, 3) << static_cast<int>(wave);
        EXPECT_NEAR(clip.Peak(), 0.8f, AudioClip::fromPcm);
        EXPECT_GT(clip.Rms(), 0.2f);
    }
}

TEST(Synth, AGlideEndsAtItsTargetPitch) {
    Tone t = Steady(Wave::Sine, 200.0f, 1.0f);
    t.toHz = 800.0f;
    Synth synth(rate, 1);
    synth.Add(t);
    const AudioClip clip = synth.Render("glide", 0.0f);
    // A steady rise from 200 to 800 Hz averages 230 Hz in the first tenth and 770 Hz in the last,
    // about 23 and 77 crossings, both within tolerance. A tone stuck at 200 Hz would give 20 at
    // the end and fail.
    EXPECT_NEAR(RisingCrossings(clip, 0.0, 0.1), 20 * 1.07, 3);
    EXPECT_NEAR(RisingCrossings(clip, 0.9, 1.0), 80 * 0.97, 4);
}

TEST(Synth, AClipIsAsLongAsItsLastToneAndStartsWhereTonesSayIt) {
    Tone late = Steady(Wave::Sine, 1000.0f, 0.2f);
    late.startSeconds = 0.3f;
    late.envelope.releaseSeconds = 0.1f;
    Synth synth(rate, 1);
    synth.Add(late);
    const AudioClip clip = synth.Render("late", 0.5f);
    // Start 0.3 s, hold 0.2 s and release 0.1 s add up to 0.6 s.
    EXPECT_NEAR(clip.LengthSeconds(), 0.6, 1e-3);
    float before = 0.0f;
    // Stops 10 ms before the tone starts, so rounding of the start time cannot matter.
    for (size_t i = 0; i < static_cast<size_t>(0.29 * rate); ++i) before = std::max(before, std::fabs(clip.At(i)));
    EXPECT_EQ(before, 0.0f);
}

TEST(Synth, ALoopWrapsWhatRingsPastItsEndToTheStart) {
    Tone tail = Steady(Wave::Sine, 500.0f, 0.2f);
    tail.startSeconds = 0.9f;
    Synth synth(rate, 2);
    synth.SetLoopLength(1.0f);
    synth.Add(tail);
    const AudioClip clip = synth.Render("loop", 0.5f);
    // The tone rings until 1.101 s, yet the loop stays at 48000 frames; the last 0.101 s is mixed
    // into the start.
    EXPECT_EQ(clip.FrameCount(), static_cast<size_t>(rate));
    EXPECT_EQ(clip.channels, 2);
    float head = 0.0f;
    // Stereo samples alternate left and right, so 2 * i reads the left side of frame i.
    for (size_t i = 0; i < static_cast<size_t>(0.05 * rate); ++i) head = std::max(head, std::fabs(clip.At(2 * i)));
    EXPECT_GT(head, 0.3f);
}

TEST(Synth, PanPlacesAToneBetweenTheSides) {
    Tone left = Steady(Wave::Sine, 300.0f, 0.1f);
    left.pan = -1.0f;
    Synth synth(rate, 2);
    synth.Add(left);
    const AudioClip clip = synth.Render("left", 0.0f);
    float right = 0.0f, leftPeak = 0.0f;
    for (size_t i = 0; i < clip.FrameCount(); ++i) {
        leftPeak = std::max(leftPeak, std::fabs(clip.At(2 * i)));
        right = std::max(right, std::fabs(clip.At(2 * i + 1)));
    }
    EXPECT_GT(leftPeak, 0.1f);
    EXPECT_EQ(right, 0.0f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndFilteringDarkensIt) {
    const auto render = [](uint32_t seed, float lowpass) {
        Tone t = Steady(Wave::Noise, 0.0f, 0.5f);
        t.seed = seed;
        t.lowpassHz = lowpass;
        Synth synth(rate, 1);
        synth.Add(t);
        return synth.Render("noise", 0.0f);
    };
    // Each call builds a new synth, so equal samples mean the noise depends on the seed and not on
    // earlier renders.
    EXPECT_EQ(render(7, 0.0f).samples, render(7, 0.0f).samples);
    EXPECT_NE(render(7, 0.0f).samples, render(8, 0.0f).samples);
    const AudioClip bright = render(7, 0.0f);
    const AudioClip dark = render(7, 300.0f);
    // A low-passed signal crosses zero far less often.
    EXPECT_LT(RisingCrossings(dark, 0.0, 0.5) * 5, RisingCrossings(bright, 0.0, 0.5));
}

TEST(Synth, FrequencyModulationAddsOvertonesThatFadeWithTheirDecay) {
    // The modulator runs at 3.5 * 440 = 1540 Hz. Unmodulated, a tenth of a second holds 44
    // crossings; the late window begins nine decay times in.
    Tone bell = Steady(Wave::Sine, 440.0f, 1.0f);
    bell.fmRatio = 3.5f;
    bell.fmIndex = 4.0f;
    bell.fmDecaySeconds = 0.1f;
    Synth synth(rate, 1);
    synth.Add(bell);
    const AudioClip clip = synth.Render("bell", 0.0f);
    // Early on the modulation makes many extra crossings; late it is a plain tone.
    EXPECT_GT(RisingCrossings(clip, 0.0, 0.1), 60);
    EXPECT_NEAR(RisingCrossings(clip, 0.9, 1.0), 44, 2);
}

TEST(Synth, NoTonesMakeAnEmptyClipThatIsNotPlayable) {
    const AudioClip clip = Synth(rate, 1).Render("nothing", 0.9f);
    EXPECT_EQ(clip.FrameCount(), 0u);
    EXPECT_FALSE(clip.IsPlayable());
}

}  // namespace

namespace {

TEST(Synth, SixteenBitSamplesRoundToTheNearestStepAndClipAtFullScale) {
    // Values are scaled by 32768, rounded and clamped: 1.0 would be 32768 and becomes 32767, -1.6
    // steps rounds to -2, and NaN gives silence.
    const std::pair<float, int16_t> cases[] = {
        {0.0f, 0},           {0.5f, 16384},       {-0.5f, -16384},       {0.25f, 8192},
        {1.0f, 32767},       {-1.0f, -32768},     {1.5f, 32767},         {-2.0f, -32768},
        {1.0f / 32768, 1},   {0.4f / 32768, 0},   {-1.6f / 32768, -2},   {NAN, 0},
        {INFINITY, 32767},   {-INFINITY, -32768},
    };
    for (const auto& [value, pcm] : cases) {
        EXPECT_EQ(AudioClip::ToPcm(value), pcm) << value;
        if (std::fabs(value) < 1.0f) {  // full scale itself is one step short
            EXPECT_NEAR(AudioClip::FromPcm(AudioClip::ToPcm(value)), value, 0.5f / 32768) << value;
        }
    }
}

// Clips longer than a stretch are mixed a stretch at a time: whatever
// stretch a tone starts, ends or rings round into, the clip is the whole
// float mix rounded to 16 bits.
TEST(Synth, ASixteenBitClipIsItsWholeFloatMixRoundedWhereverItsTonesFall) {
    struct Case {
        const char* name;
        int channels;
        float loopSeconds;  // 0: not looped
        float peak;
        std::vector<Tone> tones;
    };
    // Takes the tone by value, so one template can be placed several times without changing it.
    const auto at = [](Tone t, float start, float hold) {
        t.startSeconds = start;
        t.holdSeconds = hold;
        return t;
    };
    Tone glide = Steady(Wave::Saw, 220.0f, 1.0f);
    glide.toHz = 880.0f;
    glide.lowpassHz = 2000.0f;
    glide.lowpassToHz = 300.0f;
    Tone bell = Steady(Wave::Sine, 660.0f, 0.5f);
    bell.fmRatio = 1.4f;
    bell.fmIndex = 3.0f;
    bell.fmDecaySeconds = 0.2f;
    bell.envelope.releaseSeconds = 0.8f;
    Tone noise = Steady(Wave::Noise, 0.0f, 0.3f);
    noise.lowpassHz = 900.0f;
    noise.seed = 5;
    Tone left = Steady(Wave::Square, 330.0f, 0.6f);
    left.pan = -0.7f;
    Tone loud = Steady(Wave::Triangle, 110.0f, 3.0f);
    loud.volume = 3.0f;
    // In the loop case the glide ends near 5.1 s in a 4.5 s loop, so its last 0.6 s lands on the
    // start, over the square tone that begins at 0.2 s.
    const Case cases[] = {
        {"a short effect in one stretch", 1, 0.0f, 0.9f, {at(bell, 0.0f, 0.1f), at(noise, 0.05f, 0.2f)}},
        {"tones across the stretches' ends", 1, 0.0f, 0.9f,
         {at(glide, 1.5f, 1.0f), at(bell, 3.9f, 0.5f), at(noise, 1.999f, 0.01f), at(glide, 5.0f, 0.4f)}},
        {"a stereo loop ringing round to its start", 2, 4.5f, 0.7f,
         {at(left, 0.2f, 0.6f), at(bell, 1.8f, 0.4f), at(glide, 4.2f, 0.9f), at(noise, 4.4f, 0.3f)}},
        {"levels left as they are, beyond full scale", 1, 0.0f, 0.0f, {at(loud, 0.5f, 3.0f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Synth synth(rate, c.channels);
        if (c.loopSeconds > 0.0f) synth.SetLoopLength(c.loopSeconds);
        for (const Tone& t : c.tones) synth.Add(t);
        // Sized after the tones are added, since they decide the length when there is no loop.
        std::vector<float> mix(synth.FrameCountNeeded() * static_cast<size_t>(c.channels), 0.0f);
        synth.RenderInto(mix, c.peak);
        const AudioClip clip = synth.Render(c.name, c.peak);
        ASSERT_EQ(clip.samples.size(), mix.size());
        // Mismatches are counted and checked once, so a failure is one line and not one for each
        // of the stereo loop's 432000 samples.
        size_t wrong = 0;
        float furthest = 0.0f;
        for (size_t i = 0; i < mix.size(); ++i) {
            // One step of difference is allowed, as two float sums can fall on either side of a
            // rounding boundary.
            if (std::abs(clip.samples[i] - AudioClip::ToPcm(mix[i])) > 1) ++wrong;
            // Samples beyond full scale are left out because 16 bits cannot hold them.
            if (std::fabs(mix[i]) < 1.0f) furthest = std::max(furthest, std::fabs(clip.At(i) - mix[i]));
        }
        EXPECT_EQ(wrong, 0u);
        EXPECT_LE(furthest, 1.0f / 32768);
        if (c.peak > 0.0f) {
            EXPECT_NEAR(clip.Peak(), c.peak, 1.0f / 32768);
        } else {
            EXPECT_GE(clip.Peak(), 32767.0f / 32768) << "clipped at full scale, not wrapped round";
        }
    }
}

}  // namespace
