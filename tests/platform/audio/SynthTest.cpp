/*
 * Adds tones to a synth, renders them into a clip and measures that clip instead of comparing it
 * with stored samples. Counts of rising zero crossings stand for pitch, the largest sample for
 * loudness and the frame count for length. Steady supplies a nearly flat tone, which a test then
 * changes in one respect, such as its start, pan, glide or filter. Tones and the loop length have
 * to be given to the synth before Render. Note names and the envelope are checked by themselves,
 * without a render.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/audio/Synth.h"

namespace {

using engine::AudioClip;
using engine::synth::Envelope;
using engine::synth::MidiNote;
using engine::synth::NoteHz;
using engine::synth::Synth;
using engine::synth::Tone;
using engine::synth::Wave;

constexpr int rate = 48000;

// Upward zero crossings of a mono clip between two times: the frequency
// times the span for a clean tone.
int RisingCrossings(const AudioClip& clip, double from, double to) {
    int count = 0;
    // Each sample is compared with the one before it, so counting starts one past the first. The
    // end is cut to the clip's length, which lets a caller name a span that reaches past it.
    const auto first = static_cast<size_t>(from * clip.sampleRate);
    const auto last = std::min(clip.samples.size(), static_cast<size_t>(to * clip.sampleRate));
    for (size_t i = first + 1; i < last; ++i)
        if (clip.samples[i - 1] < 0.0f && clip.samples[i] >= 0.0f) ++count;
    return count;
}

Tone Steady(Wave wave, float hz, float seconds) {
    Tone t;
    t.wave = wave;
    t.fromHz = hz;
    t.holdSeconds = seconds;
    // Attack and release of 1 ms with no decay and a full sustain keep the level flat for nearly
    // the whole tone. The release comes on top of the hold, so one second held lasts 1.001
    // seconds.
    t.envelope = Envelope{0.001f, 0.0f, 1.0f, 0.001f};
    return t;
}

TEST(Synth, NotesByNameAndNumber) {
    EXPECT_FLOAT_EQ(NoteHz(69), 440.0f);
    EXPECT_NEAR(NoteHz(60), 261.63f, 0.01f);
    // A note is 12 times the octave plus one, plus its step above C: F#5 is 12 * 6 + 6 = 78 and
    // c-1, in lower case, is 0. The rest fail for an unknown letter, a missing octave, trailing
    // text, no text at all, or a number beyond 127.
    const std::pair<const char*, std::optional<int>> names[] = {
        {"C4", 60}, {"A4", 69}, {"F#5", 78}, {"Bb3", 58}, {"c-1", 0}, {"G9", 127},
        {"H4", std::nullopt}, {"C", std::nullopt}, {"C#", std::nullopt}, {"C4x", std::nullopt}, {"", std::nullopt},
        {"C99", std::nullopt},
    };
    for (const auto& [name, midi] : names) EXPECT_EQ(MidiNote(name), midi) << name;
}

TEST(Synth, EnvelopeRisesDecaysHoldsAndDiesAway) {
    // The level climbs to 1 by 0.1, falls to 0.5 by 0.3 and holds until let go, which is the
    // second argument. At 0.2 the decay is half done, giving 0.75. Let go at 1.0, the release of
    // 0.4 ends at 1.4.
    const Envelope e{0.1f, 0.2f, 0.5f, 0.4f};
    EXPECT_FLOAT_EQ(e.LevelAt(-0.01f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.05f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.1f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.2f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(e.LevelAt(0.9f, 1.0f), 0.5f);
    EXPECT_GT(e.LevelAt(1.2f, 1.0f), 0.0f);
    EXPECT_LT(e.LevelAt(1.2f, 1.0f), 0.5f);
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
        // One second at 440 Hz rises through zero about 440 times; the margin of 3 covers the
        // edges of the tone.
        EXPECT_NEAR(RisingCrossings(clip, 0.0, 1.0), 440, 3) << static_cast<int>(wave);
        EXPECT_NEAR(clip.Peak(), 0.8f, 1e-5f);
        // A single spike could satisfy the peak check, so the average level is tested as well.
        EXPECT_GT(clip.Rms(), 0.2f);
    }
}

TEST(Synth, AGlideEndsAtItsTargetPitch) {
    Tone t = Steady(Wave::Sine, 200.0f, 1.0f);
    t.toHz = 800.0f;
    Synth synth(rate, 1);
    synth.Add(t);
    const AudioClip clip = synth.Render("glide", 0.0f);
    // A tenth of a second at 200 Hz has 20 crossings and one at 800 Hz has 80. The pitch moves
    // within each window, so slightly more are expected at the start and slightly fewer at the
    // end.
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
    // Start 0.3, hold 0.2 and release 0.1 add up to 0.6 seconds.
    EXPECT_NEAR(clip.LengthSeconds(), 0.6, 1e-3);
    float before = 0.0f;
    // The check ends 10 ms before the tone begins, which keeps rounding of the start frame out of
    // it.
    for (size_t i = 0; i < static_cast<size_t>(0.29 * rate); ++i) before = std::max(before, std::fabs(clip.samples[i]));
    EXPECT_EQ(before, 0.0f);
}

TEST(Synth, ALoopWrapsWhatRingsPastItsEndToTheStart) {
    Tone tail = Steady(Wave::Sine, 500.0f, 0.2f);
    // The tone runs from 0.9 to about 1.1 seconds in a loop of 1 second, so its last tenth has to
    // appear at the start of the clip. The loop length, not the tone, decides the frame count.
    tail.startSeconds = 0.9f;
    Synth synth(rate, 2);
    synth.SetLoopLength(1.0f);
    synth.Add(tail);
    const AudioClip clip = synth.Render("loop", 0.5f);
    EXPECT_EQ(clip.FrameCount(), static_cast<size_t>(rate));
    EXPECT_EQ(clip.channels, 2);
    float head = 0.0f;
    for (size_t i = 0; i < static_cast<size_t>(0.05 * rate); ++i) head = std::max(head, std::fabs(clip.samples[2 * i]));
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
        leftPeak = std::max(leftPeak, std::fabs(clip.samples[2 * i]));
        right = std::max(right, std::fabs(clip.samples[2 * i + 1]));
    }
    EXPECT_GT(leftPeak, 0.1f);
    // Exactly zero, not merely quiet: a pan of -1 sends nothing to the right side.
    EXPECT_EQ(right, 0.0f);
}

TEST(Synth, NoiseIsTheSameForTheSameSeedAndFilteringDarkensIt) {
    // Each call builds its own synth, so equal results come from the seed and not from noise state
    // left over from an earlier render.
    const auto render = [](uint32_t seed, float lowpass) {
        Tone t = Steady(Wave::Noise, 0.0f, 0.5f);
        t.seed = seed;
        t.lowpassHz = lowpass;
        Synth synth(rate, 1);
        synth.Add(t);
        return synth.Render("noise", 0.0f);
    };
    EXPECT_EQ(render(7, 0.0f).samples, render(7, 0.0f).samples);
    EXPECT_NE(render(7, 0.0f).samples, render(8, 0.0f).samples);
    const AudioClip bright = render(7, 0.0f);
    const AudioClip dark = render(7, 300.0f);
    // A low-passed signal crosses zero far less often.
    EXPECT_LT(RisingCrossings(dark, 0.0, 0.5) * 5, RisingCrossings(bright, 0.0, 0.5));
}

TEST(Synth, FrequencyModulationAddsOvertonesThatFadeWithTheirDecay) {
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
    // There is nothing here to scale up to the requested peak, and the result has to be an empty
    // clip rather than an error.
    const AudioClip clip = Synth(rate, 1).Render("nothing", 0.9f);
    EXPECT_EQ(clip.FrameCount(), 0u);
    EXPECT_FALSE(clip.IsPlayable());
}

}  // namespace
