#pragma once
// The sound output of the process: one mixer, played through an SDL audio
// device when there is one, and run on in silence when there is none.
//
// Silent mode (no device, the dummy driver, or a headless launch): the
// mixer's voices advance with the engine's real-time clock, caught up
// whenever a source is asked anything, so a clip still "plays" for its
// length and a delayed sound still starts on time.
//
// Sources share the engine: it lives while any source or owner holds it,
// and closes the device after the last one lets go.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "platform/audio/Mixer.h"
#include "platform/audio/MixerSnapshot.h"

namespace engine {

class Engine;

// Silent unless a device is asked for: tests and headless runs never touch
// the machine's sound, and the windowed game asks for it at launch.
struct AudioEngineOptions {
    bool useDevice = false;
    bool acceptDummyDriver = false;  // SDL's dummy driver is heard by no one: silent unless asked
    int sampleRate = 48000;
    int bufferFrames = 512;          // device buffer; about 11 ms at 48 kHz
};

class AudioEngine {
public:
    // Options for engines made by Acquire from now on.
    static void SetDefaultOptions(const AudioEngineOptions& options);
    static AudioEngineOptions DefaultOptions();

    // The engine in use, or a new one with the default options.
    static std::shared_ptr<AudioEngine> Acquire();
    // A new engine, which becomes the one Acquire hands out.
    static std::shared_ptr<AudioEngine> Create(const AudioEngineOptions& options);
    // The engine in use, if any.
    static std::shared_ptr<AudioEngine> Current();

    explicit AudioEngine(const AudioEngineOptions& options);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    bool HasDevice() const { return device != 0; }
    // Why the engine is silent; empty when it plays through a device.
    const std::string& SilentReason() const { return silentReason; }
    int SampleRate() const { return mixer.OutputSampleRate(); }

    void TransitionTo(const MixerSnapshot& snapshot, float seconds);
    MixerSnapshot TargetSnapshot();

    // The mixer pauses while the app is in the background (Application::
    // OnPause) and resumes on its return; with a device, the device too.
    void SetPaused(bool paused);
    bool IsPaused();

    // Runs f(Mixer&) on the main thread with the device's thread held off,
    // after the silent clock has caught up.
    template <class F>
    decltype(auto) WithMixer(F&& f) {
        CatchUpSilentClock();
        const DeviceLock lock(*this);
        return std::forward<F>(f)(mixer);
    }

private:
    class DeviceLock {
    public:
        explicit DeviceLock(AudioEngine& audio) : audio(audio) { audio.LockDevice(); }
        ~DeviceLock() { audio.UnlockDevice(); }
        DeviceLock(const DeviceLock&) = delete;
        DeviceLock& operator=(const DeviceLock&) = delete;

    private:
        AudioEngine& audio;
    };

    bool OpenDevice(const AudioEngineOptions& options);
    void LockDevice();
    void UnlockDevice();
    void CatchUpSilentClock();
    static void DeviceCallback(void* user, uint8_t* stream, int length);

    Mixer mixer;
    uint32_t device = 0;
    bool sdlAudioStarted = false;
    std::string silentReason;

    // The silent clock: the engine it follows and how far it has run.
    const Engine* clockEngine = nullptr;
    double clockStartSeconds = 0.0;
    double clockLastSeconds = 0.0;
    uint64_t clockFrames = 0;
};

}  // namespace engine
