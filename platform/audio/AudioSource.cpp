/*
 * Forwards a component's play controls to one voice of the shared mixer. Settings are stored here
 * as well, so their getters answer without the mixer, while play state and time are asked of the
 * voice. Each trip through WithMixer also brings the silent clock up to date, so answers and new
 * starts refer to the present moment.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioSource::AudioSource(MixerGroup group) : audio(AudioEngine::Acquire()), group(group) {
    voice = audio->WithMixer([group](Mixer& m) { return m.CreateVoice(group); });
}

AudioSource::~AudioSource() {
    // audio is released after this body, so the engine is still there to take the voice back.
    audio->WithMixer([this](Mixer& m) { m.DestroyVoice(voice); });
}

void AudioSource::SetClip(AudioClipPtr value) {
    clip = std::move(value);
    audio->WithMixer([this](Mixer& m) { m.SetClip(voice, clip); });
}

void AudioSource::SetGroup(MixerGroup value) {
    group = value;
    audio->WithMixer([this](Mixer& m) { m.SetGroup(voice, group); });
}

void AudioSource::SetVolume(float value) {
    // std::clamp would let NaN through, so a value that is not finite becomes silence.
    volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    audio->WithMixer([this](Mixer& m) { m.SetVolume(voice, volume); });
}

void AudioSource::SetPitch(float value) {
    // A value that is not finite falls back to normal speed.
    pitch = std::isfinite(value) ? std::clamp(value, 0.0f, Mixer::maxPitch) : 1.0f;
    audio->WithMixer([this](Mixer& m) { m.SetPitch(voice, pitch); });
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    audio->WithMixer([this](Mixer& m) { m.SetLoop(voice, loop); });
}

void AudioSource::Play() { PlayDelayedFrames(0); }

void AudioSource::PlayDelayed(float seconds) {
    // A day of delay is as good as never; the cap keeps the cast defined.
    constexpr double longestDelaySeconds = 86400.0;
    // Negative and non-finite delays start at once; 0.25 seconds at 48 kHz becomes 12000 frames.
    const double wait = std::isfinite(seconds) ? std::clamp<double>(seconds, 0.0, longestDelaySeconds) : 0.0;
    PlayDelayedFrames(static_cast<uint64_t>(std::llround(wait * audio->SampleRate())));
}

void AudioSource::PlayDelayedFrames(uint64_t outputFrames) {
    audio->WithMixer([&](Mixer& m) { m.Play(voice, outputFrames); });
}

void AudioSource::Stop() {
    audio->WithMixer([this](Mixer& m) { m.Stop(voice); });
}

void AudioSource::Pause() {
    audio->WithMixer([this](Mixer& m) { m.Pause(voice); });
}

void AudioSource::UnPause() {
    audio->WithMixer([this](Mixer& m) { m.UnPause(voice); });
}

bool AudioSource::IsPlaying() const {
    return audio->WithMixer([this](Mixer& m) { return m.IsPlaying(voice); });
}

bool AudioSource::IsPaused() const {
    return audio->WithMixer([this](Mixer& m) { return m.IsPaused(voice); });
}

float AudioSource::Time() const {
    return static_cast<float>(audio->WithMixer([this](Mixer& m) { return m.PositionSeconds(voice); }));
}

}  // namespace engine
