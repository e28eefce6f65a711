// The tests run SDL with its dummy audio driver, the way CI meets a machine
// without sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace {

using engine::AudioClip;
using engine::AudioClipPtr;
using engine::AudioEngine;
using engine::AudioEngineOptions;
using engine::AudioSource;

// Set during static initialisation, before gtest runs a test, so SDL finds the variable when the
// first AudioEngine is created. The 1 replaces a value already in the environment, and setenv
// returns 0 on success, which the first test asserts.
const bool dummyDriver = setenv("SDL_AUDIODRIVER", "dummy", 1) == 0;
const AudioEngineOptions withDevice{.useDevice = true};

// The length is seconds times rate, cut to whole samples: 0.5 s at 48000 gives 24000.
AudioClipPtr ClipOfSeconds(double seconds, int rate = 48000) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(seconds * rate), AudioClip::ToPcm(0.25f));
    return clip;
}

// gtest builds a new fixture for each test. The engine is declared before the audio, so it is
// built first and destroyed last, and a source local to a test body is gone before either.
class AudioSourceTest : public testing::Test {
protected:
    engine::Engine eng{1};
    std::shared_ptr<AudioEngine> audio = AudioEngine::Create(withDevice);
};

// Asking for a device is not enough when the driver is the dummy one: acceptDummyDriver is left
// unset here, so the engine stays silent and its reason names the driver. The last test sets it
// and gets a device.
TEST_F(AudioSourceTest, TheDummyDriverMeansSilenceAndSourcesShareTheEngine) {
    ASSERT_TRUE(dummyDriver);
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_NE(audio->SilentReason().find("dummy"), std::string::npos);
    EXPECT_EQ(AudioEngine::Acquire(), audio);
}

// With no device to pull samples, the steps of the engine move the voice: 0.25 s is half the clip,
// and 0.25 + 0.3 = 0.55 s is past its end.
TEST_F(AudioSourceTest, InSilenceASoundStillPlaysForItsLengthOnTheEngineClock) {
    AudioSource source;
    source.SetClip(ClipOfSeconds(0.5));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    eng.Step(0.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3f);
    eng.Step(0.3);
    EXPECT_FALSE(source.IsPlaying());
}

// The three steps add up to 1.0 s, the clip's whole length. If the middle one counted, the source
// would have finished instead of standing at 0.5 s.
TEST_F(AudioSourceTest, TheMixerPausesWhileTheAppIsInTheBackground) {
    AudioSource source;
    source.SetClip(ClipOfSeconds(1.0));
    source.Play();
    eng.Step(0.25);
    engine::Application::NotifyPause(true);
    EXPECT_TRUE(audio->IsPaused());
    eng.Step(0.5);  // time that a suspended app would not even see
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3f);
    engine::Application::NotifyPause(false);
    EXPECT_FALSE(audio->IsPaused());
    eng.Step(0.25);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f) << "the time away is not played";
    EXPECT_TRUE(source.IsPlaying());
}

// A source waiting out its delay already reports that it is playing, with its time held at 0.
TEST_F(AudioSourceTest, ADelayedSoundWaitsItsDelayThenPlays) {
    AudioSource source;
    source.SetClip(ClipOfSeconds(0.5));
    source.PlayDelayed(1.0f);
    eng.Step(0.9);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
    // This step crosses the end of the delay: of its 0.2 s, 0.1 s finishes the wait and 0.1 s is
    // played.
    eng.Step(0.2);
    EXPECT_NEAR(source.Time(), 0.1f, 1e-3f);
    eng.Step(0.45);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, LoopPitchPauseAndStopFollowTime) {
    AudioSource source(engine::MixerGroup::Music);
    source.SetClip(ClipOfSeconds(1.0));
    source.SetLoop(true);
    source.SetPitch(2.0f);
    source.Play();
    eng.Step(0.75);  // 1.5 clip seconds: once round and half way
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    source.Pause();
    eng.Step(10.0);
    EXPECT_TRUE(source.IsPaused());
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
    source.UnPause();
    // At pitch 2 a step of 0.1 s covers 0.2 s of the clip, from 0.5 to 0.7.
    eng.Step(0.1);
    EXPECT_NEAR(source.Time(), 0.7f, 1e-3f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FLOAT_EQ(source.Time(), 0.0f);
}

// Volume 3 is cut to 1 and pitch -1 raised to 0, while a pitch that is not a number falls back to
// 1. That fallback matters further down: at pitch 0 the 0.1 s clip would not end within the 0.2 s
// step.
TEST_F(AudioSourceTest, SettingsAreKeptInRangeAndReadBack) {
    AudioSource source;
    source.SetVolume(3.0f);
    source.SetPitch(-1.0f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source.Pitch(), 0.0f);
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(source.Pitch(), 1.0f);
    source.SetClip(ClipOfSeconds(0.1));
    source.PlayDelayed(std::numeric_limits<float>::infinity());
    EXPECT_TRUE(source.IsPlaying());  // an impossible delay plays at once
    eng.Step(0.2);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioEngineClock, FollowsTheRunningEngineAndStartsAfreshWithANewOne) {
    auto audio = AudioEngine::Create(AudioEngineOptions{});
    AudioSource source;
    source.SetClip(ClipOfSeconds(10.0));
    {
        // The inner scope destroys the first engine before the second is built.
        engine::Engine first;
        first.Step(3.0);
        source.Play();
        first.Step(1.0);
        EXPECT_NEAR(source.Time(), 1.0f, 1e-3f);
    }
    // A relaunch: the clock starts at zero again and must not count as time going by.
    engine::Engine second;
    // Play starts the clip over, so the 1.0 s reached under the first engine is not part of the
    // 0.5 s expected below.
    source.Play();
    second.Step(0.5);
    EXPECT_NEAR(source.Time(), 0.5f, 1e-3f);
}

TEST(AudioEngineOutput, SwitchedOffMeansSilentWithAReason) {
    auto audio = AudioEngine::Create(AudioEngineOptions{});
    EXPECT_FALSE(audio->HasDevice());
    EXPECT_FALSE(audio->SilentReason().empty());
}

TEST(AudioEngineOutput, WhenAskedTheDummyDeviceIsOpenedAndItsThreadMixesTheSources) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build has no threads: its sound is mixed in the browser's audio callback";
#endif
    auto audio = AudioEngine::Create(AudioEngineOptions{.useDevice = true, .acceptDummyDriver = true});
    ASSERT_TRUE(audio->HasDevice()) << audio->SilentReason();
    AudioSource source;
    source.SetClip(ClipOfSeconds(1.0));
    // Looping keeps the clip from running out before the last check, however slowly the machine
    // gets there.
    source.SetLoop(true);
    source.Play();
    // The device's own thread moves the voice; wait for it, not for a time.
    for (int i = 0; i < 500 && source.Time() == 0.0f; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The wait above gives up after 500 naps of 10 ms, so a voice that did not move fails here
    // instead of hanging the test.
    EXPECT_GT(source.Time(), 0.0f);
    EXPECT_TRUE(source.IsPlaying());
}

}  // namespace
