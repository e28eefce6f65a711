/*
 * Measures a clip's loudness from its raw samples, taking the channels of a stereo clip together.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

float AudioClip::Rms() const {
    if (samples.empty()) return 0.0f;
    // Summed in double to limit rounding over long clips.
    double sum = 0.0;
    for (const float s : samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace engine
