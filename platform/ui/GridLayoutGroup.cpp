/*
 * Lays out the active children as a grid by writing their anchors, size and position. ApplyLayout
 * collects the children, settles the column and row counts, measures the block of cells really
 * used, aligns it in the padded rectangle, then walks the children in order. Positions are worked
 * out from the upper-left corner with y down, and PlaceAlongAxis converts them to the y-up
 * anchored positions.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/SceneObject.h"

namespace engine::ui {

namespace {

// Rounds up for a count of zero or more: 7 items in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

// Sets a child's place along one axis, measured from the parent's
// upper-left corner (x right, y down).
void PlaceAlongAxis(RectTransform& child, int axis, float position, float size) {
    // The anchored position is that of the pivot: position 10, size 100 and a centred pivot give x
    // = 60, or y = -60.
    child.anchorMin = child.anchorMax = Vector2(0.0f, 1.0f);
    child.sizeDelta[axis] = size;
    if (axis == 0)
        child.anchoredPosition.x = position + size * child.pivot.x;
    else
        child.anchoredPosition.y = -position - size * (1.0f - child.pivot.y);
}

}  // namespace

void GridLayoutGroup::ApplyLayout() {
    // Kept between calls only to reuse its memory; the pointers are collected afresh each time.
    static thread_local std::vector<RectTransform*> children;
    children.clear();
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf() || object.IsDestroyed()) continue;
        if (auto* rect = object.GetComponent<RectTransform>()) children.push_back(rect);
    }
    const int count = static_cast<int>(children.size());
    // The clamps below need an upper bound of at least 1.
    if (count == 0) return;
    const RectTransform* own = Object().GetComponent<RectTransform>();
    const Vector2 size = own ? own->LocalRect().Size() : Vector2(0.0f);

    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = std::max(1, CeilDiv(count, columns));
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = std::max(1, CeilDiv(count, rows));
    } else {
        // n cells have n - 1 gaps, so one spacing is added before dividing: width 320 with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a
        // cell that fits exactly.
        const float w = size.x - padding.left - padding.right + spacing.x + 0.001f;
        const float h = size.y - padding.top - padding.bottom + spacing.y + 0.001f;
        columns = cellSize.x + spacing.x <= 0 ? count : std::max(1, static_cast<int>(std::floor(w / (cellSize.x + spacing.x))));
        rows = cellSize.y + spacing.y <= 0 ? count : std::max(1, static_cast<int>(std::floor(h / (cellSize.y + spacing.y))));
    }

    // Relies on the order of Corner: odd values are right, values from 2 up are lower.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, usedColumns, usedRows;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // Five children in three columns use 3 columns and 2 rows; a lone child uses one column,
        // so alignment ignores empty ones.
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }

    const Vector2 required(usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                           usedRows * cellSize.y + (usedRows - 1) * spacing.y);
    const Vector2 align = AnchorFraction(childAlignment);
    // Space left over in the padded rectangle goes before the grid by the alignment.
    const float startX = padding.left + (size.x - required.x - padding.left - padding.right) * align.x;
    // align.y grows upwards but startY is measured down from the top, hence the 1 - align.y.
    const float startY = padding.top + (size.y - required.y - padding.top - padding.bottom) * (1.0f - align.y);

    for (int i = 0; i < count; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        if (cornerX == 1) x = usedColumns - 1 - x;
        if (cornerY == 1) y = usedRows - 1 - y;
        PlaceAlongAxis(*children[i], 0, startX + (cellSize.x + spacing.x) * x, cellSize.x);
        PlaceAlongAxis(*children[i], 1, startY + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

}  // namespace engine::ui
