#pragma once
// Clips everything below this object to its rectangle, for drawing and for
// pointer hits: the viewport of a scroll area. The rectangle is taken as
// its axis-aligned bounds in canvas space.
#include "platform/core/Component.h"

namespace engine::ui {

class RectMask : public Component {};

}  // namespace engine::ui
