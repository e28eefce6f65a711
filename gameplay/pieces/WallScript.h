#pragma once
// Marks a track row; the tools find rows by it. A row right behind another
// draws only the ends of its walls' front faces, which is all the row in
// front leaves to be seen; any other row shows them whole.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class WallScript : public engine::Component {
public:
    // The whole front face of each wall, set by the row's template.
    engine::SceneObject* fronts[2] = {nullptr, nullptr};

    void ShowFront(bool show) {
        for (engine::SceneObject* front : fronts)
            if (front) front->SetActive(show);
    }
};
