#pragma once
// The engine's uniform random source. Seeded from the command line so that
// a scripted run can be reproduced.
#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : generator(seed) {}
    void Seed(uint64_t seed) { generator.seed(seed); }

    // Uniform in [min, max].
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); min if the range is empty.
    int Range(int min, int maxExclusive);
    float Value() { return Range(0.0f, 1.0f); }
    Vector3 InsideUnitSphere();

private:
    std::mt19937_64 generator;
};

}  // namespace engine
