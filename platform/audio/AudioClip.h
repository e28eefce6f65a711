#pragma once
// A sound held in memory as float PCM, mono or interleaved stereo. Clips are
// shared, never changed once made, so the mixer thread may read them while
// the game holds on to them.
//
// A clip may also be handed out before its samples are made (the game's own
// sounds are synthesised in the background): it has its whole length from
// the start (promisedFrames) but no samples, which take no room until their
// maker fills them in, once, before `made` turns true. Until then only its
// length may be read; the mixer plays it as silence that keeps time.
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    int channels = 1;            // 1 or 2
    std::vector<float> samples;  // interleaved when stereo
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

    // Largest absolute sample value.
    float Peak() const;
    // Root mean square over all samples; 0 for an empty clip.
    float Rms() const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
