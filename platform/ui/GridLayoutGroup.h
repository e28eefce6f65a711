#pragma once
// Places the active children of its object in a grid of equal cells:
// cellSize, spacing and padding in canvas units, filled row by row
// (startAxis Horizontal) or column by column, from one corner, with a fixed
// number of columns or rows or as many as fit, and the whole grid aligned
// inside the padded rectangle by childAlignment. Children get their anchors
// at the upper-left corner and the cell's size.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places the children now. Canvases do this before drawing and before
    // pointer events; call it to read the children's places straight away.
    void ApplyLayout();
};

}  // namespace engine::ui
