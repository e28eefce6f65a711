#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    // Every 24-bit whole number is exact in a float, and so is the scaling
    // by a power of two: u is the same on every machine.
    const float u = static_cast<float>(Bits() >> 40) * 0x1p-24f;
    // One rounding, whatever the compiler would fuse on its own.
    return std::min(std::fma(max - min, u, min), max);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min + 1) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // 2^64 mod span: the draws at or above 2^64 - that would favour the low values.
    const uint64_t partial = (0 - span) % span;
    uint64_t x = Bits();
    while (x > UINT64_MAX - partial) x = Bits();
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(x % span));
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
