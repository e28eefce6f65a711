#pragma once
// What the last drawn frame cost.
#include <cstdint>

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;      // mesh renderers drawn, summed over cameras
    int64_t triangles = 0;
    int particles = 0;
    int trailQuads = 0;
};

}  // namespace engine
