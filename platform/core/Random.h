#pragma once
// The engine's uniform random source. Seeded from the command line so that
// a scripted run can be reproduced.
//
// The generator is the 64-bit Mersenne Twister, whose output the C++ standard
// fixes bit for bit; the standard's distributions are not fixed (each library
// maps the bits to numbers its own way), so the ranges below are computed
// here, the same on every build: a seed plays the same levels on the desktop,
// in the browser and on a phone.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : generator(seed) {}
    void Seed(uint64_t seed) { generator.seed(seed); }

    // Uniform in [min, max]: min + (max - min) * u with u the top 24 bits of
    // one draw over 2^24, computed as one fused multiply-add, capped at max.
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min if the range is empty. One draw x,
    // taken as min + x mod span unless x falls in the last, partial span
    // (then it draws again), so every value is equally likely.
    int Range(int min, int maxExclusive);
    float Value() { return Range(0.0f, 1.0f); }
    Vector3 InsideUnitSphere();

    // The next 64 bits of the generator.
    uint64_t Bits() { return generator(); }

private:
    std::mt19937_64 generator;
};

}  // namespace engine
