#pragma once
// A thing that plays one clip at a time, for components to hold as a field:
// a clip, its volume, pitch and loop setting, and the play controls. It
// owns one voice of the shared mixer from construction to destruction.
// Main thread only.
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/MixerSnapshot.h"

namespace engine {

class AudioSource {
public:
    explicit AudioSource(MixerGroup group = MixerGroup::Sfx);
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // A new clip stops what was playing.
    void SetClip(AudioClipPtr clip);
    const AudioClipPtr& Clip() const { return clip; }

    void SetGroup(MixerGroup value);
    MixerGroup Group() const { return group; }
    void SetVolume(float value);  // 0..1
    float Volume() const { return volume; }
    // Playback rate: 2 is an octave up and twice as fast; 0..Mixer::maxPitch.
    void SetPitch(float value);
    float Pitch() const { return pitch; }
    void SetLoop(bool value);
    bool Loop() const { return loop; }

    // Starts the clip from its beginning, now or later; a source already
    // playing starts again. Nothing happens without a clip.
    void Play();
    void PlayDelayed(float seconds);
    void PlayDelayedFrames(uint64_t outputFrames);
    void Stop();
    void Pause();
    void UnPause();

    // True from Play (its delay included) until the clip ends, Stop or Pause.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the clip.
    float Time() const;

    int OutputSampleRate() const { return audio->SampleRate(); }

private:
    std::shared_ptr<AudioEngine> audio;
    VoiceId voice = 0;
    AudioClipPtr clip;
    MixerGroup group;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

}  // namespace engine
