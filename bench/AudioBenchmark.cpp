// What sound costs: making every clip at start (once per process), the
// mixer's work for one device buffer with many sounds playing, and the
// heap allocations of that work, which must be none on the device thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "device/MusicTrack.h"
#include "device/SoundDesigns.h"
#include "platform/audio/Mixer.h"

namespace {

void BM_AudioRenderAllEffects(benchmark::State& state) {
    for (auto _ : state)
        for (const SoundDesign& d : SoundDesigns()) benchmark::DoNotOptimize(RenderSoundDesign(d));
}
BENCHMARK(BM_AudioRenderAllEffects)->Unit(benchmark::kMillisecond);

void BM_AudioRenderMusicTrack(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(RenderMusicTrack1());
}
BENCHMARK(BM_AudioRenderMusicTrack)->Unit(benchmark::kMillisecond);

void BM_AudioMixOneDeviceBuffer(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    constexpr int bufferFrames = 512;
    engine::Mixer mixer(48000);
    auto music = std::make_shared<const engine::AudioClip>(RenderMusicTrack1());
    auto effect = std::make_shared<const engine::AudioClip>(RenderSoundDesign(SoundDesigns().front()));
    for (int i = 0; i < voices; ++i) {
        const engine::VoiceId v = mixer.CreateVoice(i == 0 ? engine::MixerGroup::Music : engine::MixerGroup::Sfx);
        mixer.SetClip(v, i == 0 ? music : effect);
        mixer.SetLoop(v, true);
        mixer.SetPitch(v, 0.9f + 0.01f * static_cast<float>(i));
        mixer.Play(v);
    }
    std::vector<float> out(2 * bufferFrames);
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        mixer.Render(out.data(), bufferFrames);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["allocations"] = static_cast<double>(bench::AllocationCount() - allocationsBefore);
    state.counters["buffer_ms"] = 1000.0 * bufferFrames / 48000.0;
}
BENCHMARK(BM_AudioMixOneDeviceBuffer)->Arg(1)->Arg(8)->Arg(25)->Unit(benchmark::kMicrosecond);

}  // namespace
