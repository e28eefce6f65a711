/*
 * Measures a clip's loudness in one pass over its samples, stereo channels pooled together.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

float AudioClip::Peak() const {
    int peak = 0;
    // Taken as int, where the absolute value of -32768 fits: 32768, a peak of 1.0.
    for (const int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) * fromPcm;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (const int16_t s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())) * fromPcm);
}

}  // namespace engine
