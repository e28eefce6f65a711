#pragma once
// Scales a canvas with the screen: a canvas designed at the reference
// resolution keeps its proportions on any screen, matching the screen's
// width (0), its height (1) or a blend (in between, on a log scale).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;

    // Pixels per canvas unit on a screen of the given size.
    float ScaleFactorFor(Vector2 screenPixels) const;
};

}  // namespace engine::ui
