#pragma once
// The game's own mixer: a set of voices, each playing one clip with its
// volume, pitch and loop setting into a stereo float stream, and the group
// volumes of the current snapshot on top.
//
// The mixer knows nothing of devices or threads. AudioEngine calls Render
// from the device's thread and everything else from the main thread, under
// the device's lock; without a device it calls Advance to let the voices
// run on in silence, so that what the game asks (is it still playing?)
// follows time all the same.
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerSnapshot.h"

namespace engine {

// 0 is no voice.
using VoiceId = uint32_t;

class Mixer {
public:
    explicit Mixer(int outputSampleRate);

    int OutputSampleRate() const { return outputRate; }

    VoiceId CreateVoice(MixerGroup group);
    void DestroyVoice(VoiceId id);

    // A new clip stops the voice.
    void SetClip(VoiceId id, AudioClipPtr clip);
    void SetGroup(VoiceId id, MixerGroup group);
    void SetVolume(VoiceId id, float volume);  // clamped to 0..1
    void SetPitch(VoiceId id, float pitch);    // playback rate, clamped to 0..maxPitch
    void SetLoop(VoiceId id, bool loop);

    // Starts the clip from its beginning after delayFrames output frames;
    // restarts a voice already playing. Without a playable clip nothing
    // starts.
    void Play(VoiceId id, uint64_t delayFrames = 0);
    void Stop(VoiceId id);
    void Pause(VoiceId id);
    void UnPause(VoiceId id);

    // True from Play, its delay included, until the clip ends or the voice
    // is stopped or paused.
    bool IsPlaying(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    // Seconds into the clip.
    double PositionSeconds(VoiceId id) const;

    // Moves the group volumes to the snapshot over the given time.
    void TransitionTo(const MixerSnapshot& snapshot, double seconds);
    const MixerSnapshot& TargetSnapshot() const { return snapshotTo; }
    // The volumes the mixer uses now, part way through a transition.
    MixerSnapshot CurrentSnapshot() const;

    // The whole mixer held still, as while the app is in the background:
    // it renders silence, and no voice, delay or transition moves on until
    // it is resumed, when everything goes on from where it was. Voices
    // started or stopped meanwhile take effect on resuming.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Writes frames of interleaved stereo, replacing what out held. Never
    // allocates: safe on the device's thread.
    void Render(float* out, int frames);
    // Lets frames of output time pass with no output.
    void Advance(uint64_t frames);

    static constexpr float maxPitch = 4.0f;

private:
    struct Voice {
        bool used = false;
        AudioClipPtr clip;
        MixerGroup group = MixerGroup::Sfx;
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        uint64_t delayFrames = 0;
        double position = 0.0;  // in clip frames
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    double StepPerFrame(const Voice& voice) const;
    static void Halt(Voice& voice);
    static uint64_t ConsumeDelay(Voice& voice, uint64_t frames);
    // Wraps a looping voice or halts one that ran past its clip; false when halted.
    static bool KeepWithinClip(Voice& voice);
    void MixVoice(Voice& voice, float* out, int frames, float gain) const;
    void AdvanceTransition(uint64_t frames);
    // Without copying the snapshot's name: the device thread must not allocate.
    float CurrentGroupVolume(MixerGroup group) const;

    int outputRate;
    std::vector<Voice> voices;
    MixerSnapshot snapshotFrom;
    MixerSnapshot snapshotTo;
    uint64_t transitionFrames = 0;
    uint64_t transitionDone = 0;
    bool paused = false;
};

}  // namespace engine
