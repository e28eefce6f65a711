#pragma once
// A sound held in memory as 16-bit PCM, mono or interleaved stereo: half
// the room of floats (the music alone is 16 seconds of stereo), and its
// steps lie far below what a phone's speaker or headphones let anyone hear.
// Clips are shared, never changed once made, so the mixer thread may read
// them while the game holds on to them.
//
// A clip may also be handed out before its samples are made (the game's own
// sounds are synthesised in the background): it has its whole length from
// the start (promisedFrames) but no samples, which take no room until their
// maker fills them in, once, before `made` turns true. Until then only its
// length may be read; the mixer plays it as silence that keeps time.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    int channels = 1;            // 1 or 2
    std::vector<int16_t> samples;  // interleaved when stereo; see ToPcm
    std::shared_ptr<std::atomic<bool>> made;  // none: made when it was handed out
    size_t promisedFrames = 0;                // the length of a clip handed out before its samples

    bool IsMade() const { return !made || made->load(std::memory_order_acquire); }

    size_t FrameCount() const {
        if (promisedFrames > 0) return promisedFrames;
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    double LengthSeconds() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
    // A clip the mixer can play: a known layout and at least one frame.
    bool IsPlayable() const { return (channels == 1 || channels == 2) && sampleRate > 0 && FrameCount() > 0; }

    // 1.0 is 32768, so that halves and quarters are exact; rounded to the
    // nearest step (halves away from zero), full scale clips to the largest
    // sample either side, NaN is silence. Inline and without library calls:
    // every sample the synthesiser makes goes through it.
    static int16_t ToPcm(float value) {
        const float scaled = value * 32768.0f;
        if (scaled >= 32767.0f) return 32767;
        if (scaled <= -32768.0f) return -32768;
        if (!(scaled == scaled)) return 0;
        return static_cast<int16_t>(static_cast<int>(scaled + (scaled < 0.0f ? -0.5f : 0.5f)));
    }
    static constexpr float fromPcm = 1.0f / 32768.0f;
    static float FromPcm(int16_t sample) { return static_cast<float>(sample) * fromPcm; }
    // Sample i as a float, -1..1.
    float At(size_t i) const { return FromPcm(samples[i]); }

    // Largest absolute sample value.
    float Peak() const;
    // Root mean square over all samples; 0 for an empty clip.
    float Rms() const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
