/*
 * Renders the sound effects and the music and checks their level, length, looping and playback.
 * Some tests render a design directly, while others go through the one SoundBank that the process
 * shares, and the two ways must give identical samples. Because that bank keeps what it has made,
 * the test that expects unmade clips has to run before the first MakeAll, which is why it stands
 * ahead of the music test. The last test goes round the bank and compares the mixer's output with
 * a float rendering of the same synth.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "device/MusicTrack.h"
#include "device/SoundBank.h"
#include "device/SoundDesigns.h"
#include "platform/audio/Mixer.h"

namespace {

// The largest jump between neighbouring frames of one channel, the last
// frame to the first included when the clip loops.
float LargestStep(const engine::AudioClip& clip, int channel, bool acrossTheLoop) {
    // Samples are interleaved, so the frame number is multiplied by the channel count before the
    // channel is added: frame 3 of the right channel in stereo is sample 7. With acrossTheLoop the
    // clip needs at least one frame, since frames - 1 is unsigned and would wrap.
    const size_t frames = clip.FrameCount();
    const auto at = [&](size_t frame) { return clip.At(frame * static_cast<size_t>(clip.channels) + channel); };
    float largest = 0.0f;
    for (size_t i = 1; i < frames; ++i) largest = std::max(largest, std::fabs(at(i) - at(i - 1)));
    if (acrossTheLoop) largest = std::max(largest, std::fabs(at(0) - at(frames - 1)));
    return largest;
}

TEST(SoundBank, EveryEffectIsShortAudibleAndAtTheCommonPeak) {
    // Without this an empty list would pass, as the loop would check nothing.
    ASSERT_FALSE(SoundDesigns().empty());
    for (const SoundDesign& design : SoundDesigns()) {
        const engine::AudioClip clip = RenderSoundDesign(design);
        SCOPED_TRACE(std::string(design.sourceName));
        ASSERT_TRUE(clip.IsPlayable());
        EXPECT_EQ(clip.sampleRate, soundDesignSampleRate);
        // The tolerance leaves room for 16-bit rounding, whose step is about 0.00003.
        EXPECT_NEAR(clip.Peak(), soundDesignPeak, 1e-4f);
        EXPECT_GT(clip.Rms(), 0.02f);
        EXPECT_LT(clip.LengthSeconds(), 1.5) << "interface sounds stay out of the way";
        if (design.loop) {
            EXPECT_NEAR(clip.LengthSeconds(), design.loopSeconds, 1e-3);
        }
        EXPECT_GT(design.volume, 0.0f);
        EXPECT_LE(design.volume, 1.0f);
    }
}

TEST(SoundBank, EffectsAreMadeOnceAndFoundByTheirSourceName) {
    SoundBank& bank = SoundBank::Get();
    EXPECT_EQ(bank.Effects().size(), SoundDesigns().size());
    const SoundBank::Entry* click = bank.Find("soundfxButtonClick");
    ASSERT_NE(click, nullptr);
    // Compares the clip pointers, not the samples, so an equal second copy would fail.
    EXPECT_EQ(click->clip, SoundBank::Get().Find("soundfxButtonClick")->clip) << "shared, not made again";
    EXPECT_EQ(bank.Find("soundfxCountdown"), nullptr);
}

TEST(SoundBank, ClipsComeAtOnceWithTheirLengthsAndAreMadeOnDemandExactlyAsRenderedAlone) {
    SoundBank& bank = SoundBank::Get();
    const SoundBank::Entry* click = bank.Find("soundfxButtonClick");
    ASSERT_NE(click, nullptr);
    const engine::AudioClip alone = RenderSoundDesign(*FindSoundDesign("soundfxButtonClick"));
    EXPECT_EQ(click->clip->FrameCount(), alone.FrameCount()) << "the length is known before the samples";
    EXPECT_TRUE(click->clip->IsPlayable());
    // Nothing made yet takes room: a silent game never makes its sounds.
    ASSERT_FALSE(click->clip->IsMade());
    // Capacity is checked rather than size, because a vector that was filled and cleared can be
    // empty and still hold its memory.
    EXPECT_EQ(click->clip->samples.capacity(), 0u);
    EXPECT_EQ(bank.MusicTrack1().clip->samples.capacity(), 0u);
    // As a game with a device starts it, and then a caller that cannot wait.
    bank.MakeInBackground();
    // Called while the background work may still be running, so it must return only when the clips
    // are complete: the next lines read the samples at once.
    bank.MakeAll();
    ASSERT_TRUE(click->clip->IsMade());
    EXPECT_EQ(click->clip->samples, alone.samples);
    const engine::AudioClip music = RenderMusicTrack1();
    ASSERT_TRUE(bank.MusicTrack1().clip->IsMade());
    EXPECT_EQ(bank.MusicTrack1().clip->samples, music.samples);
}

TEST(SoundBank, TheMusicIsAStereoLoopOfEightBarsWithoutASeam) {
    SoundBank::Get().MakeAll();
    const engine::AudioClip& music = *SoundBank::Get().MusicTrack1().clip;
    EXPECT_EQ(music.channels, 2);
    // A minute divided by the tempo is one beat; at 120 beats a minute and four beats to the bar,
    // for instance, a bar would last 2 s and the loop 16 s.
    const double barSeconds = 60.0 / musicTrack1Design.beatsPerMinute * musicTrack1Design.beatsPerBar;
    EXPECT_NEAR(music.LengthSeconds(), 8 * barSeconds, 1e-3);
    EXPECT_GT(music.Rms(), 0.05f);
    EXPECT_LE(music.Peak(), 1.0f);
    // Wrapping round to the start is no bigger a jump than the tune makes anyway.
    for (const int channel : {0, 1})
        EXPECT_LE(LargestStep(music, channel, true), LargestStep(music, channel, false)) << channel;
    // Every bar has something playing in it.
    const auto barFrames = static_cast<size_t>(barSeconds * music.sampleRate);
    for (size_t bar = 0; bar < 8; ++bar) {
        float loudest = 0.0f;
        // Index 2 * i picks the left channel of the interleaved stereo samples, so each bar must
        // be heard on that side.
        for (size_t i = bar * barFrames; i < (bar + 1) * barFrames; ++i) loudest = std::max(loudest, std::fabs(music.At(2 * i)));
        EXPECT_GT(loudest, 0.2f) << "bar " << bar;
    }
}

}  // namespace

namespace {

// What the mixer plays of a 16-bit clip against the same voice worked out
// from the clip's float mix: within a 16-bit step at the voice's volume,
// for every effect and the music, at the pitch as made and raised.
TEST(SoundBank, EverySoundMixesWithinASixteenBitStepOfItsFloatMix) {
    // Keeps the synth rather than a finished clip, since each sound is rendered twice: once as
    // floats for reference and once as the clip the mixer plays.
    struct Sound {
        std::string name;
        engine::synth::Synth synth;
        float peak;
    };
    std::vector<Sound> sounds;
    for (const SoundDesign& d : SoundDesigns()) sounds.push_back({std::string(d.sourceName), SoundDesignSynth(d), soundDesignPeak});
    sounds.push_back({"musicTrack1", MusicTrack1Synth(), musicTrack1Peak});
    constexpr float volume = 0.7f;
    for (const Sound& s : sounds) {
        const int channels = s.synth.Channels();
        std::vector<float> mix(s.synth.FrameCountNeeded() * static_cast<size_t>(channels), 0.0f);
        s.synth.RenderInto(mix, s.peak);
        const auto clip = std::make_shared<const engine::AudioClip>(s.synth.Render(s.name, s.peak));
        for (const float pitch : {1.0f, 1.1f}) {
            SCOPED_TRACE(s.name + " at pitch " + std::to_string(pitch));
            engine::Mixer mixer(clip->sampleRate);
            const engine::VoiceId voice = mixer.CreateVoice(engine::MixerGroup::Sfx);
            mixer.SetClip(voice, clip);
            mixer.SetVolume(voice, volume);
            mixer.SetPitch(voice, pitch);
            mixer.Play(voice);
            // Stops one frame early so that the frame after the last position still exists for
            // blending. A clip of 1000 frames at pitch 1.1 gives 908 output frames; the last reads
            // position 997.7, between frames 997 and 998. Long sounds are cut to 144000 source
            // frames.
            const int frames = static_cast<int>(std::min<size_t>(clip->FrameCount(), 3 * 48000) / pitch) - 1;
            std::vector<float> out(2 * static_cast<size_t>(frames));
            mixer.Render(out.data(), frames);
            float furthest = 0.0f;
            for (int i = 0; i < frames; ++i) {
                const double position = static_cast<double>(i) * pitch;
                const auto i0 = static_cast<size_t>(position);
                const float frac = static_cast<float>(position - static_cast<double>(i0));
                for (int side = 0; side < 2; ++side) {
                    // A mono sound is expected equally on both sides of the stereo output.
                    const int from = channels == 2 ? side : 0;
                    // At pitch 1.1 output frame 5 falls at position 5.5, halfway between source
                    // frames 5 and 6.
                    const float a = mix[i0 * channels + from], b = mix[(i0 + 1) * channels + from];
                    const float expected = std::clamp((a + (b - a) * frac) * volume, -1.0f, 1.0f);
                    furthest = std::max(furthest, std::fabs(out[2 * i + side] - expected));
                }
            }
            // Blending two samples cannot enlarge their rounding error, and the volume scales it,
            // so 0.7 allows about 0.000021; the extra millionth covers float arithmetic.
            EXPECT_LE(furthest, volume / 32768 + 1e-6f);
        }
    }
}

}  // namespace
