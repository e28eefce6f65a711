/*
 * Drives the mixer directly, with no engine, device or thread, so results can be checked to the
 * frame. A test creates a voice, gives it a clip, plays it, then moves time on with Render, which
 * also yields samples, or with Advance, which yields none. It then reads back the samples, the
 * voice's position and state, or the current snapshot. The clip has to be set before Play, since a
 * voice without one does not start and a new clip stops a voice that is playing. At 1000 frames
 * per second one frame is one millisecond, so a position of 0.05 s is frame 50.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/audio/Mixer.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::Mixer;
using engine::MixerGroup;
using engine::MixerSnapshot;

// Output and clips at 1000 Hz keep frame counts readable.
constexpr int rate = 1000;

// A flat level makes the expected output a plain product or sum, whichever frame is read. A frame
// count of 0 gives a clip with no samples, which the mixer must refuse to play.
AudioClipPtr ConstantClip(size_t frames, float value = 0.5f, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(frames * static_cast<size_t>(channels), AudioClip::ToPcm(value));
    return clip;
}

// Output is interleaved stereo: frame n has its left sample at 2 * n and its right one at 2 * n +
// 1. The buffer starts at 99, far outside the output range, so a sample that Render left unwritten
// or merely added to would show.
std::vector<float> Render(Mixer& mixer, int frames) {
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    mixer.Render(out.data(), frames);
    return out;
}

// The mixer must stay declared before the voice: members are initialised in that order, and the
// voice's initialiser calls the mixer.
struct MixerWithVoice {
    Mixer mixer{rate};
    engine::VoiceId voice = mixer.CreateVoice(MixerGroup::Sfx);
};

TEST(Mixer, AOneShotPlaysForExactlyItsLength) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.Play(m.voice);
    Render(m.mixer, 99);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    // Two frames across the end: out[0] is the left side of the clip's frame 99, and out[2] the
    // left side of the first frame after it.
    const std::vector<float> out = Render(m.mixer, 2);
    EXPECT_FLOAT_EQ(out[0], 0.5f);  // the last frame of the clip
    EXPECT_FLOAT_EQ(out[2], 0.0f);  // silence after it
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

TEST(Mixer, ALoopingVoiceKeepsPlayingAndWraps) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.SetLoop(m.voice, true);
    m.mixer.Play(m.voice);
    Render(m.mixer, 250);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    // 250 frames are two rounds of 100 and 50 frames of a third, hence 0.05 s.
    EXPECT_NEAR(m.mixer.PositionSeconds(m.voice), 0.05, 1e-9);
    // Switching the loop off lets the current pass finish.
    m.mixer.SetLoop(m.voice, false);
    Render(m.mixer, 50);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

// The delay is counted in output frames. Frames 0 to 29 are silent and frame 30 carries the clip's
// first sample, so 35 frames leave the voice 5 frames into the clip.
TEST(Mixer, ADelayedStartIsSilentUntilTheDelayIsOverButCountsAsPlaying) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(10));
    m.mixer.Play(m.voice, 30);
    const std::vector<float> out = Render(m.mixer, 35);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    EXPECT_FLOAT_EQ(out[2 * 29], 0.0f);
    EXPECT_FLOAT_EQ(out[2 * 30], 0.5f);
    EXPECT_NEAR(m.mixer.PositionSeconds(m.voice), 0.005, 1e-9);
}

TEST(Mixer, PauseHoldsThePlaceAndUnPauseGoesOnFromIt) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.Play(m.voice);
    Render(m.mixer, 40);
    m.mixer.Pause(m.voice);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
    EXPECT_TRUE(m.mixer.IsPaused(m.voice));
    // Five times the clip's length: if a paused voice moved at all, it would be over by now. The
    // 40 frames before the pause and the 59 and 1 after it make exactly 100.
    const std::vector<float> paused = Render(m.mixer, 500);
    EXPECT_FLOAT_EQ(paused[0], 0.0f);
    m.mixer.UnPause(m.voice);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    Render(m.mixer, 59);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    Render(m.mixer, 1);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

TEST(Mixer, APausedMixerIsSilentAndHoldsEveryVoiceDelayAndTransition) {
    Mixer mixer{rate};
    const engine::VoiceId playing = mixer.CreateVoice(MixerGroup::Sfx);
    const engine::VoiceId delayed = mixer.CreateVoice(MixerGroup::Sfx);
    mixer.SetClip(playing, ConstantClip(100));
    mixer.SetClip(delayed, ConstantClip(100));
    mixer.Play(playing);
    mixer.Play(delayed, 50);
    // The transition lasts 100 frames, so the 40 rendered next leave it under way, with 10 frames
    // of the second voice's delay still to run. Both must be unfinished, or the pause would have
    // nothing to hold.
    mixer.TransitionTo(MixerSnapshot{"Quiet", 1.0f, 0.0f, 0.0f}, 0.1);
    Render(mixer, 40);
    const float sfxVolume = mixer.CurrentSnapshot().sfxVolume;

    mixer.SetPaused(true);
    EXPECT_TRUE(mixer.IsPaused());
    // Rendered by a device and advanced by the silent clock alike.
    const std::vector<float> away = Render(mixer, 500);
    mixer.Advance(500);
    EXPECT_TRUE(std::all_of(away.begin(), away.end(), [](float v) { return v == 0.0f; }));
    EXPECT_DOUBLE_EQ(mixer.PositionSeconds(playing), 0.040);
    EXPECT_DOUBLE_EQ(mixer.PositionSeconds(delayed), 0.0);
    EXPECT_FLOAT_EQ(mixer.CurrentSnapshot().sfxVolume, sfxVolume);
    EXPECT_TRUE(mixer.IsPlaying(playing)) << "paused with the mixer, not by itself";

    mixer.SetPaused(false);
    EXPECT_FALSE(mixer.IsPaused());
    // The first voice goes from frame 40 to 99, one short of its end. The second spends 10 frames
    // on the rest of its delay and plays 49.
    Render(mixer, 59);
    EXPECT_TRUE(mixer.IsPlaying(playing)) << "goes on from where it was";
    EXPECT_DOUBLE_EQ(mixer.PositionSeconds(delayed), 0.049) << "its delay of 50 frames ended after 10 more";
    Render(mixer, 1);
    EXPECT_FALSE(mixer.IsPlaying(playing));
}

TEST(Mixer, StopRewindsAndPlayRestartsFromTheBeginning) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.Play(m.voice);
    Render(m.mixer, 60);
    m.mixer.Play(m.voice);  // restart while playing
    EXPECT_DOUBLE_EQ(m.mixer.PositionSeconds(m.voice), 0.0);
    // 60 frames before the restart and 60 after it are more than the clip's 100, so the voice can
    // still be playing only if Play went back to the start.
    Render(m.mixer, 60);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    m.mixer.Stop(m.voice);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
    EXPECT_DOUBLE_EQ(m.mixer.PositionSeconds(m.voice), 0.0);
    m.mixer.UnPause(m.voice);  // a stopped voice does not come back by itself
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

// At pitch 2 each output frame uses up two frames of the clip, so 100 frames last 50.
TEST(Mixer, PitchChangesHowLongTheClipLasts) {
    MixerWithVoice m;
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.SetPitch(m.voice, 2.0f);
    m.mixer.Play(m.voice);
    Render(m.mixer, 49);
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    Render(m.mixer, 1);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

// Covers a voice with no clip, one with an empty clip, and one whose clip is replaced while it
// plays. The replacement stops the voice even though it has the same length and level, so the
// caller has to play it again.
TEST(Mixer, NothingStartsWithoutAPlayableClipAndANewClipStopsTheVoice) {
    MixerWithVoice m;
    m.mixer.Play(m.voice);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
    m.mixer.SetClip(m.voice, ConstantClip(0));
    m.mixer.Play(m.voice);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
    m.mixer.SetClip(m.voice, ConstantClip(100));
    m.mixer.Play(m.voice);
    m.mixer.SetClip(m.voice, ConstantClip(100));
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice));
}

// Advance is the way time passes without a device, so it must agree with Render on both position
// and state; otherwise a game in silence would see sounds end at other moments than one that is
// heard.
TEST(Mixer, AdvanceLeavesVoicesWhereRenderWould) {
    struct Case {
        size_t clipFrames;
        float pitch;
        bool loop;
        uint64_t delay;
        int frames;
    };
    // The cases stop midway, stop exactly at the end, loop at a fractional pitch, play slowly
    // after a delay, stop while still waiting, and wrap many times. In the last, 1000 frames less
    // a delay of 5 at pitch 3 cover 2985 clip frames, which is 80 rounds of 37 and 25 over.
    const Case cases[] = {
        {100, 1.0f, false, 0, 50}, {100, 1.0f, false, 0, 100}, {100, 1.5f, true, 0, 777},
        {100, 0.5f, false, 20, 150}, {100, 1.0f, false, 500, 200}, {37, 3.0f, true, 5, 1000},
    };
    for (const Case& c : cases) {
        MixerWithVoice rendered, advanced;
        // Both mixers get the same settings, so a difference below can only come from how time was
        // moved.
        for (MixerWithVoice* m : {&rendered, &advanced}) {
            m->mixer.SetClip(m->voice, ConstantClip(c.clipFrames));
            m->mixer.SetPitch(m->voice, c.pitch);
            m->mixer.SetLoop(m->voice, c.loop);
            m->mixer.Play(m->voice, c.delay);
        }
        Render(rendered.mixer, c.frames);
        advanced.mixer.Advance(static_cast<uint64_t>(c.frames));
        SCOPED_TRACE(testing::Message() << "clip " << c.clipFrames << " pitch " << c.pitch << " frames " << c.frames);
        EXPECT_EQ(rendered.mixer.IsPlaying(rendered.voice), advanced.mixer.IsPlaying(advanced.voice));
        EXPECT_NEAR(rendered.mixer.PositionSeconds(rendered.voice), advanced.mixer.PositionSeconds(advanced.voice), 1e-6);
    }
}

// A voice's level is its clip times its own volume, its group's volume and the master volume.
// Music gives 0.4 * 0.25 = 0.1 and the effect 0.2 * 0.5 = 0.1; the master at 0.5 then halves the
// effect to 0.05. A transition of 0 seconds applies at once.
TEST(Mixer, GroupVolumesOfTheSnapshotScaleTheirVoicesOnly) {
    Mixer mixer(rate);
    const engine::VoiceId music = mixer.CreateVoice(MixerGroup::Music);
    const engine::VoiceId sfx = mixer.CreateVoice(MixerGroup::Sfx);
    mixer.SetClip(music, ConstantClip(100, 0.4f));
    mixer.SetClip(sfx, ConstantClip(100, 0.2f));
    mixer.SetVolume(sfx, 0.5f);
    mixer.TransitionTo(MixerSnapshot{"quiet music", 1.0f, 0.25f, 1.0f}, 0.0);
    mixer.Play(music);
    // Within a 16-bit step of the clips' levels.
    EXPECT_NEAR(Render(mixer, 1)[0], 0.1f, AudioClip::fromPcm);
    // The music is stopped so that the next sample holds the effect alone and not the sum of both.
    mixer.Stop(music);
    mixer.Play(sfx);
    EXPECT_NEAR(Render(mixer, 1)[0], 0.1f, AudioClip::fromPcm);
    mixer.TransitionTo(MixerSnapshot{"hushed", 0.5f, 1.0f, 1.0f}, 0.0);
    EXPECT_NEAR(Render(mixer, 1)[1], 0.05f, AudioClip::fromPcm);
}

// The jump to silence fixes the starting point, so 500 of the 1000 frames give half volume. The
// name is already the target's midway, and the 100 frames beyond the end do not carry the volume
// past 1.
TEST(Mixer, ASnapshotTransitionMovesTheVolumesOverItsTime) {
    Mixer mixer(rate);
    mixer.TransitionTo(MixerSnapshot{"silent", 0.0f, 1.0f, 1.0f}, 0.0);
    mixer.TransitionTo(MixerSnapshot{"normal", 1.0f, 1.0f, 1.0f}, 1.0);
    mixer.Advance(500);
    EXPECT_NEAR(mixer.CurrentSnapshot().masterVolume, 0.5f, 1e-6);
    EXPECT_EQ(mixer.CurrentSnapshot().name, "normal");
    mixer.Advance(600);
    EXPECT_FLOAT_EQ(mixer.CurrentSnapshot().masterVolume, 1.0f);
}

// On the left 0.25 - 0.5 = -0.25. On the right -0.75 - 0.5 = -1.25, which is limited to -1.
// Clamping each voice before adding would not show this, since both are within range alone.
TEST(Mixer, MonoGoesToBothSidesStereoKeepsItsSidesAndTheSumIsClamped) {
    Mixer mixer(rate);
    const engine::VoiceId a = mixer.CreateVoice(MixerGroup::Sfx);
    const engine::VoiceId b = mixer.CreateVoice(MixerGroup::Sfx);
    auto stereo = std::make_shared<AudioClip>();
    stereo->sampleRate = rate;
    stereo->channels = 2;
    stereo->samples = {AudioClip::ToPcm(0.25f), AudioClip::ToPcm(-0.75f), AudioClip::ToPcm(0.25f), AudioClip::ToPcm(-0.75f)};
    mixer.SetClip(a, stereo);
    mixer.SetClip(b, ConstantClip(2, -0.5f));
    mixer.Play(a);
    mixer.Play(b);
    const std::vector<float> out = Render(mixer, 1);
    EXPECT_FLOAT_EQ(out[0], -0.25f);
    EXPECT_FLOAT_EQ(out[1], -1.0f);  // -1.25 clamped
}

// Calls with a freed id, with 0 or with an id never handed out are harmless. The next voice gets
// the freed id back, even in another group, so an id must be dropped once its voice is destroyed.
TEST(Mixer, AFreedVoiceIsReusedAndAStaleIdDoesNothing) {
    Mixer mixer(rate);
    const engine::VoiceId first = mixer.CreateVoice(MixerGroup::Sfx);
    mixer.DestroyVoice(first);
    mixer.Play(first);
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_FALSE(mixer.IsPlaying(12345));
    EXPECT_EQ(mixer.CreateVoice(MixerGroup::Music), first);
}

}  // namespace

namespace {

// While the flag is false the voice keeps time but gives zeros. After 40 frames it has spent 10 on
// the delay and 30 in the clip, so the first sample heard is frame 30 of the ramp, 30 / 200 =
// 0.15. The 1 and 69 frames that follow bring it to 100.
TEST(Mixer, AClipStillBeingMadePlaysAsSilenceThatKeepsTimeAndIsHeardFromWhereItIsOnceMade) {
    MixerWithVoice m;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    // The clip has its full size from the start, so its length is known and the voice can end on
    // time before the samples are filled in.
    clip->samples.assign(100, 0);
    clip->made = std::make_shared<std::atomic<bool>>(false);
    m.mixer.SetClip(m.voice, clip);
    m.mixer.Play(m.voice, 10);
    // Written as the maker would, but not yet said to be made: not heard.
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = AudioClip::ToPcm(static_cast<float>(i) / 200.0f);
    const std::vector<float> before = Render(m.mixer, 40);
    EXPECT_TRUE(std::all_of(before.begin(), before.end(), [](float s) { return s == 0.0f; }));
    EXPECT_TRUE(m.mixer.IsPlaying(m.voice));
    EXPECT_NEAR(m.mixer.PositionSeconds(m.voice), 0.030, 1e-9) << "the delay, then the clip's own time";
    // The flag is raised only after the samples are written; the other way round a mixer on
    // another thread could read them half made.
    clip->made->store(true);
    const std::vector<float> after = Render(m.mixer, 1);
    EXPECT_NEAR(after[0], 30.0f / 200.0f, AudioClip::fromPcm);
    Render(m.mixer, 69);
    EXPECT_FALSE(m.mixer.IsPlaying(m.voice)) << "it ends when it would have anyway";
}

}  // namespace

namespace {

// Clips hold 16-bit samples: full scale either way plays as full scale,
// alone or summed with another voice, and never comes out the other side.
TEST(Mixer, FullScaleClipsPlayAtFullScaleAndTheirSumClampsWithoutWrappingRound) {
    struct Case {
        float value;
        int voices;
        float expected;
    };
    // 16-bit samples reach -32768 but only 32767, so a single voice at 1.0 comes out just under 1
    // while -1.0 is exact. Two voices at 0.75 add up to 1.5 and are held at 1.
    const Case cases[] = {
        {1.0f, 1, 32767.0f / 32768}, {-1.0f, 1, -1.0f}, {1.0f, 2, 1.0f}, {-1.0f, 2, -1.0f}, {0.75f, 2, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " on " << c.voices << " voices");
        Mixer mixer(rate);
        for (int i = 0; i < c.voices; ++i) {
            const engine::VoiceId voice = mixer.CreateVoice(MixerGroup::Sfx);
            // Two channels, so each side is read from the clip's own samples and not from a mono
            // one spread to both.
            mixer.SetClip(voice, ConstantClip(10, c.value, 2));
            mixer.Play(voice);
        }
        const std::vector<float> out = Render(mixer, 10);
        for (const float s : out) EXPECT_FLOAT_EQ(s, c.expected);
    }
}

}  // namespace
