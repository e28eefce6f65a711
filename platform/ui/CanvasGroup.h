#pragma once
// Fades and locks a whole part of the UI at once: its alpha multiplies
// every graphic below it, and when it is not interactable or does not block
// raycasts, nothing below it can be pressed (or even hit).
#include "platform/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    float GetAlpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }
};

}  // namespace engine::ui
