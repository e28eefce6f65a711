#pragma once
// The cross-promotion panel as scene data: a dimmed backdrop, the picture
// in a thin frame (its size is set when it shows), and a close button on
// the frame's corner.
#include "platform/core/SceneObject.h"

class UIManager;

void BuildCrosspromoMenu(engine::SceneObject& safeArea, UIManager& ui);
