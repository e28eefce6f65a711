/*
 * Draws floats, integers and points in a ball from one shared generator, so earlier calls affect
 * later results.
 */
#include "platform/core/Random.h"

namespace engine {

float Random::Range(float min, float max) {
    if (!(max > min)) return min;
    return std::uniform_real_distribution<float>(min, max)(generator);
}

int Random::Range(int min, int maxExclusive) {
    // Range(3, 4) can only give 3, returned without advancing the generator.
    if (maxExclusive <= min + 1) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(generator);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace engine
