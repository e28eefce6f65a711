/*
 * Connects the mixer either to an SDL device, whose thread pulls blocks through DeviceCallback, or
 * to the engine's real-time clock when no device is open. Main-thread access goes through
 * WithMixer, which first catches up the silent clock and then holds the device lock, so the two
 * threads do not touch the mixer at once. A failed device opening is not fatal: it leaves device
 * at 0 and the cause in silentReason.
 */
#include "platform/audio/AudioEngine.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

AudioEngineOptions defaultOptions;
// Weak, so this record does not keep the engine alive; the sources and owners do.
std::weak_ptr<AudioEngine> current;

}  // namespace

void AudioEngine::SetDefaultOptions(const AudioEngineOptions& options) { defaultOptions = options; }

AudioEngineOptions AudioEngine::DefaultOptions() { return defaultOptions; }

std::shared_ptr<AudioEngine> AudioEngine::Acquire() {
    if (std::shared_ptr<AudioEngine> running = current.lock()) return running;
    return Create(defaultOptions);
}

std::shared_ptr<AudioEngine> AudioEngine::Create(const AudioEngineOptions& options) {
    auto audio = std::make_shared<AudioEngine>(options);
    // An earlier engine that is still held keeps running; later Acquire calls get the new one.
    current = audio;
    return audio;
}

std::shared_ptr<AudioEngine> AudioEngine::Current() { return current.lock(); }

AudioEngine::AudioEngine(const AudioEngineOptions& options) : mixer(options.sampleRate) {
    if (!options.useDevice)
        silentReason = "audio output switched off";
    else
        OpenDevice(options);
    // A phone stops an app's sound while it is away; so does the game.
    Application::OnPause.Attach(this, [this](bool paused) { SetPaused(paused); });
    // Covers an app that was already paused before the handler was attached.
    if (Application::IsPaused()) SetPaused(true);
}

AudioEngine::~AudioEngine() {
    Application::OnPause.Detach(this);
    // Closing the device ends the callbacks, and this must happen while the mixer they use still
    // exists.
    if (device != 0) SDL_CloseAudioDevice(device);
    if (sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioEngine::OpenDevice(const AudioEngineOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        silentReason = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // Set before the later checks, so the destructor balances the SDL start even when no device
    // gets opened.
    sdlAudioStarted = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!options.acceptDummyDriver && driver && std::strcmp(driver, "dummy") == 0) {
        silentReason = "dummy audio driver";
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.OutputSampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames : 512);
    want.callback = [](void* user, Uint8* stream, int length) { DeviceCallback(user, stream, length); };
    want.userdata = this;
    // SDL converts to whatever the device takes, so the mixer keeps one format.
    SDL_AudioSpec have{};
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        silentReason = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    // SDL opens devices paused; the callback starts being asked for sound here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioEngine::DeviceCallback(void* user, uint8_t* stream, int length) {
    auto* audio = static_cast<AudioEngine*>(user);
    // length is in bytes: 4096 bytes are 512 stereo float frames.
    const int frames = length / static_cast<int>(2 * sizeof(float));
    audio->mixer.Render(reinterpret_cast<float*>(stream), frames);
}

void AudioEngine::LockDevice() {
    if (device != 0) SDL_LockAudioDevice(device);
}

void AudioEngine::UnlockDevice() {
    if (device != 0) SDL_UnlockAudioDevice(device);
}

void AudioEngine::CatchUpSilentClock() {
    if (device != 0 || !Engine::Exists()) return;
    Engine& eng = Engine::Get();
    const double now = eng.GetClock().realtimeSinceStartup;
    // A new engine (the next test, a relaunch) starts its clock again.
    if (&eng != clockEngine || now < clockLastSeconds) {
        // The first sight of an engine only sets the starting point; the voices do not move on
        // this call.
        clockEngine = &eng;
        clockStartSeconds = now;
        clockLastSeconds = now;
        clockFrames = 0;
        return;
    }
    clockLastSeconds = now;
    // Counted from the start rather than from the last call, so rounding does not build up. Half a
    // second at 48 kHz gives 24000; with 23000 already run, the mixer advances 1000.
    const auto target = static_cast<uint64_t>(std::llround((now - clockStartSeconds) * mixer.OutputSampleRate()));
    if (target <= clockFrames) return;
    mixer.Advance(target - clockFrames);
    clockFrames = target;
}

void AudioEngine::TransitionTo(const MixerSnapshot& snapshot, float seconds) {
    WithMixer([&](Mixer& m) { m.TransitionTo(snapshot, seconds); });
}

void AudioEngine::SetPaused(bool paused) {
    // The clock catches up before the flag changes, so time before the pause still counts as
    // played. While paused, clockFrames moves on but the mixer does not, so the pause is not
    // replayed afterwards.
    WithMixer([paused](Mixer& m) { m.SetPaused(paused); });
    if (device != 0) SDL_PauseAudioDevice(device, paused ? 1 : 0);
}

bool AudioEngine::IsPaused() {
    return WithMixer([](Mixer& m) { return m.IsPaused(); });
}

MixerSnapshot AudioEngine::TargetSnapshot() {
    return WithMixer([](Mixer& m) { return m.TargetSnapshot(); });
}

}  // namespace engine
