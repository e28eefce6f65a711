#pragma once
// The one directional light of the lit shader and its ambient term; scene
// data sets them once.
#include "platform/core/Math.h"

namespace engine {

struct SceneLighting {
    Vector3 towardsLight = glm::normalize(Vector3(0.35f, 1.0f, -0.55f));
    Color color{0.75f, 0.75f, 0.75f, 1.0f};
    Color ambient{0.5f, 0.5f, 0.5f, 1.0f};

    static SceneLighting& Get() {
        static SceneLighting lighting;
        return lighting;
    }
};

}  // namespace engine
