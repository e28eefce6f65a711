/*
 * Lays cells out along one scroll axis and treats the content's offset as the source of truth for
 * which cell is focused. Init must run before anything moves: it sizes the grid, returns the
 * content to its start and restores an earlier focus. From then on Tick turns the offset into a
 * focused cell, announces a change to subscribers and linked views, pulls the content onto that
 * cell and scales the cells. Clear hands the cells back and leaves the view idle until the next
 * Init.
 */
#include "ui/UIScrollView.h"

#include <cmath>

#include "device/AudioManager.h"
#include "device/HardwareManager.h"
#include "gameplay/pools/PoolManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

engine::Event<UIScrollView*, UIScrollViewItem*> UIScrollView::OnScrollViewFocused;

using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// Callers clamp t to 1, so a long frame lands on the target and does not overshoot it.
Vector3 Towards(const Vector3& from, const Vector3& to, float t) { return from + (to - from) * t; }

}  // namespace

void UIScrollView::Awake() {
    // Taken before any layout resizes the content; the layouts use it for the size across the
    // scroll axis when cells keep their own size.
    if (contentRect) originalContentRectSize = contentRect->GetSize();
}

void UIScrollView::OnEnable() {
    if (scrollRect) {
        scrollRect->onBeginDrag.Attach(this, [this] { OnBeginDrag(); });
        scrollRect->onEndDrag.Attach(this, [this] { OnEndDrag(); });
    }
    HardwareManager::OnOrientationChanged.Attach(this, [this](ORIENTATION orientation) {
        // The init is forced because the view is usually laid out already. A view that is neither
        // automatic nor initialized is left alone, since its caller has yet to call Init.
        if (reactToOrientationChange && (initAutomatically || initialized))
            StartRoutine(InitNextFrame(true, orientation), "ScrollViewInitOnTurn");
    });
    // Enabling the view again keeps the existing layout and focus, because initialized survives
    // OnDisable.
    if (!initialized && initAutomatically) StartRoutine(InitNextFrame(false, ORIENTATION::NONE), "ScrollViewInit");
}

void UIScrollView::OnDisable() {
    HardwareManager::OnOrientationChanged.Detach(this);
    if (scrollRect) {
        scrollRect->onBeginDrag.Detach(this);
        scrollRect->onEndDrag.Detach(this);
    }
}

engine::Routine UIScrollView::InitNextFrame(bool forceInit, ORIENTATION orientation) {
    co_await engine::NextFrame();
    Init(forceInit, orientation);
}

void UIScrollView::SetItems(std::vector<UIScrollViewItem*> items) {
    // The previous list is replaced without its cells going back to the pools, so call Clear first
    // if it still holds any. Init is still needed afterwards to lay the new cells out.
    ownedItems = std::move(items);
    scrollviewItems = &ownedItems;
}

// Gives cells already placed under gridRect the numbers a caller would otherwise fill in. Children
// without a UIScrollViewItem take no number, so indices have no gaps: of three children with a
// plain object in the middle, the cells get 0 and 1. Each cell's id equals its index, which makes
// item n belong to category n in a linked category view numbered the same way.
void UIScrollView::NumberHandPlacedCells() {
    int n = 0;
    for (engine::Transform* childTransform : gridRect->GetTransform().Children()) {
        engine::SceneObject* child = &childTransform->Object();
        UIScrollViewItem* cell = child->GetComponent<UIScrollViewItem>();
        if (!cell) continue;
        cell->index = n;
        if (type == SCROLL_VIEW::ITEMS) {
            cell->isCategory = false, cell->categoryId = 0, cell->isItem = true;
            cell->itemId = n, cell->itemCategoryId = n;
        } else if (type == SCROLL_VIEW::CATEGORY) {
            cell->isCategory = true, cell->categoryId = n, cell->isItem = false, cell->itemId = 0;
        }
        scrollviewItems->push_back(cell);
        ++n;
    }
}

void UIScrollView::Init(bool _forceInit, ORIENTATION _orientation) {
    if (initialized && !_forceInit) return;
    scrollviewItemCount = 0;
    if (scrollviewItems) {
        // Only a list that exists but is empty is filled from the scene; a null list stays null
        // and the count remains 0.
        if (scrollviewItems->empty() && gridRect) NumberHandPlacedCells();
        scrollviewItemCount = static_cast<int>(scrollviewItems->size());
    }
    const Vector2 canvas = canvasRect ? canvasRect->GetSize() : Vector2(1.0f);
    // NONE means the device's current orientation, with VERTICAL as the fallback when there is no
    // HardwareManager.
    if (_orientation == ORIENTATION::NONE)
        _orientation = HardwareManager::HasInstance() ? HardwareManager::Instance().GetOrientation() : ORIENTATION::VERTICAL;
    Vector2 view = scrollViewRect ? scrollViewRect->GetSize() : Vector2(0.0f);
    if (fullWidth) view.x = canvas.x;
    if (fullHeight) view.y = canvas.y;
    if (scrollViewRect) scrollViewRect->SetSize(view);
    // The device's orientation only selects which configured direction applies. If that direction
    // is NONE, neither layout runs and the grid keeps its settings.
    const ORIENTATION axis = _orientation == ORIENTATION::HORIZONTAL ? landscapeScrollDirection
                             : _orientation == ORIENTATION::VERTICAL ? portraitScrollDirection
                                                                     : ORIENTATION::NONE;
    if (gridLayoutGroup && contentRect && gridRect && scrollRect) {
        if (axis == ORIENTATION::VERTICAL) LayOutVertically(view, scrollviewItemCount);
        if (axis == ORIENTATION::HORIZONTAL) LayOutHorizontally(view, scrollviewItemCount);
    }
    if (contentRect) contentRect->anchoredPosition = Vector2(0.0f);
    // Must follow the layout, since the cell's position depends on the new axis and cell size. It
    // keeps the focused cell in place across a turn of the device; subscribers are told, linked
    // views are not.
    if (focusChild) FocusOnItemInstantly(focusChild, true, false);
    initialized = true;
}

void UIScrollView::LayOutVertically(Vector2 view, int count) {
    scrollRect->horizontal = false;
    scrollRect->vertical = true;
    ui::GridLayoutGroup& grid = *gridLayoutGroup;
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.startAxis = ui::GridLayoutGroup::Axis::Horizontal;
    grid.childAlignment = ui::TextAnchor::MiddleCenter;
    const Vector2 cell = cellsFillContentArea ? Vector2(std::floor(view.x / columns), std::floor(view.y / itemsOnScreen))
                                              : grid.cellSize;
    // Padding of half a view less half a cell lets the first and last cells reach the centre. With
    // a view 500 high and cells 100 high, pad is 200; ten lines make the content 1400 high, so it
    // can scroll 900, exactly nine cells.
    const float pad = std::floor(view.y * 0.5f - cell.y * 0.5f);
    // A part-filled line still takes a whole one: 7 cells in 3 columns need 3 lines.
    const float lines = std::ceil(static_cast<float>(count) / static_cast<float>(columns));
    const float height = centerItems ? pad + (pad + lines * cell.y) : lines * cell.y;
    const float width = cellsFillContentArea ? view.x : originalContentRectSize.x;
    grid.cellSize = cell;
    grid.padding.top = grid.padding.bottom = centerItems ? pad : 0.0f;
    // Pinned to the top edge, the content rests at offset 0 and its y grows as the list scrolls
    // on, which is the sign GetItemPosition and GetFocusedItem expect.
    for (ui::RectTransform* rect : {gridRect, contentRect}) rect->pivot = rect->anchorMin = rect->anchorMax = {0.5f, 1.0f};
    contentRect->SetSize({width, height});
    gridRect->SetSize({width, height});
}

void UIScrollView::LayOutHorizontally(Vector2 view, int count) {
    scrollRect->horizontal = true;
    scrollRect->vertical = false;
    ui::GridLayoutGroup& grid = *gridLayoutGroup;
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedRowCount;
    grid.constraintCount = rows;
    grid.startAxis = ui::GridLayoutGroup::Axis::Vertical;
    grid.childAlignment = ui::TextAnchor::MiddleCenter;
    // The roles of the axes swap here: itemsOnScreen divides the width and rows divides the
    // height. Rounding down keeps the cells from adding up to more than the view.
    const Vector2 cell = cellsFillContentArea ? Vector2(std::floor(view.x / itemsOnScreen), std::floor(view.y / rows))
                                              : grid.cellSize;
    const float pad = std::floor(view.x * 0.5f - cell.x * 0.5f);
    const float lines = std::ceil(static_cast<float>(count) / static_cast<float>(rows));
    const float width = centerItems ? pad + (pad + lines * cell.x) : lines * cell.x;
    const float height = cellsFillContentArea ? view.y : originalContentRectSize.y;
    grid.cellSize = cell;
    grid.padding.left = grid.padding.right = centerItems ? pad : 0.0f;
    // Pinned to the left edge, the content moves to negative x as the list scrolls on.
    for (ui::RectTransform* rect : {gridRect, contentRect}) rect->pivot = rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
    contentRect->SetSize({width, height});
    gridRect->SetSize({width, height});
}

// Reads the flag the layouts set on scrollRect, so the position, focus and snap code agree on the
// axis. Without a scrollRect the view counts as vertical.
bool UIScrollView::ScrollsHorizontally() const { return scrollRect && scrollRect->horizontal; }

// Gives the content offset that brings a cell to the resting place. With cells of 100, index 3
// gives x -300 in a horizontal list and y 300 in a vertical one.
Vector2 UIScrollView::GetItemPosition(const UIScrollViewItem& _item) const {
    const Vector2 cell = gridLayoutGroup ? gridLayoutGroup->cellSize : Vector2(1.0f);
    if (ScrollsHorizontally()) return {-static_cast<float>(_item.index) * cell.x, 0.0f};
    return {0.0f, static_cast<float>(_item.index) * cell.y};
}

// The inverse of GetItemPosition, rounded to the nearest cell: at x -260 with cells of 100, (50 +
// 260) / 100 = 3.1 picks cell 3. The result is looked up by place in the list, so each cell's
// index must equal its place there.
UIScrollViewItem* UIScrollView::GetFocusedItem() const {
    if (!scrollviewItems || scrollviewItems->empty() || !contentRect || !gridLayoutGroup) return nullptr;
    const Vector2 position = contentRect->anchoredPosition;
    const Vector2 cell = gridLayoutGroup->cellSize;
    float i = 0.0f;
    if (ScrollsHorizontally())
        i = cell.x > 0 ? std::floor((cell.x * 0.5f - position.x) / cell.x) : 0.0f;
    else
        i = cell.y > 0 ? std::floor((position.y + cell.y * 0.5f) / cell.y) : 0.0f;
    const int last = static_cast<int>(scrollviewItems->size()) - 1;
    // Dragging past either end gives values outside the list, such as -1 at x 120. They are
    // clamped while still a float, before the cast to int.
    const int index = i < 0.0f ? 0 : i > static_cast<float>(last) ? last : static_cast<int>(i);
    return (*scrollviewItems)[index];
}

void UIScrollView::FocusOnItemInstantly(UIScrollViewItem* _focusedItem, bool _sendEvent, bool _sendEventToLinked) {
    if (!_focusedItem) return;
    if (contentRect) contentRect->anchoredPosition = GetItemPosition(*_focusedItem);
    // Setting previousFocusChild too stops the next Tick from seeing this jump as a change and
    // announcing it a second time.
    focusChild = previousFocusChild = _focusedItem;
    SendFocusChangedEvent(_focusedItem, _sendEvent, _sendEventToLinked);
}

void UIScrollView::SendFocusChangedEvent(UIScrollViewItem* _focusedItem, bool _sendEvent, bool _sendEventToLinked) {
    if (_sendEvent && OnScrollViewFocused.HasSubscribers()) OnScrollViewFocused.Raise(this, _focusedItem);
    if (!_sendEventToLinked) return;
    // Views of other types send NONE, which receivers ignore.
    const SCROLL_VIEW_EVENT message = type == SCROLL_VIEW::CATEGORY ? SCROLL_VIEW_EVENT::CATEGORY_CHANGED
                                      : type == SCROLL_VIEW::ITEMS  ? SCROLL_VIEW_EVENT::ITEM_CHANGED
                                                                    : SCROLL_VIEW_EVENT::NONE;
    for (UIScrollView* linked : linkedScrollViews)
        if (linked) linked->ReceiveEventFromLinkedScrollView(message, this, _focusedItem);
}

// Moves this view to match a linked one: an item selects its category's cell, a category selects
// its first item. If the focused cell already matches, nothing moves, so scrolling within one
// category leaves the category list still. Both event flags are false, so the follower sends
// nothing back and two views linked to each other cannot loop.
void UIScrollView::ReceiveEventFromLinkedScrollView(SCROLL_VIEW_EVENT _event, UIScrollView*,
                                                    UIScrollViewItem* _senderScrollViewItem) {
    const UIScrollViewItem* s = _senderScrollViewItem;
    if (!s || !scrollviewItems || scrollviewItems->empty()) return;
    if (_event == SCROLL_VIEW_EVENT::ITEM_CHANGED && type == SCROLL_VIEW::CATEGORY) {
        if (!s->isItem || (focusChild && s->itemCategoryId == focusChild->categoryId)) return;
        for (UIScrollViewItem* cell : *scrollviewItems)
            if (cell->isCategory && cell->categoryId == s->itemCategoryId) return FocusOnItemInstantly(cell, false, false);
    } else if (_event == SCROLL_VIEW_EVENT::CATEGORY_CHANGED && type == SCROLL_VIEW::ITEMS) {
        if (!s->isCategory || (focusChild && s->categoryId == focusChild->itemCategoryId)) return;
        for (UIScrollViewItem* cell : *scrollviewItems)
            if (cell->isItem && cell->itemCategoryId == s->categoryId) return FocusOnItemInstantly(cell, false, false);
    }
}

void UIScrollView::Update() { Tick(engine::Time::UnscaledDeltaTime()); }

void UIScrollView::Tick(float deltaSeconds) {
    if (!initialized || !scrollviewItems) return;
    UIScrollViewItem* focused = GetFocusedItem();
    if (!focused) return;
    // A null previous focus counts as a change, so the first Tick after a fresh Init announces the
    // starting cell even if nobody has scrolled.
    if (!previousFocusChild || previousFocusChild->index != focused->index) {
        previousFocusChild = focused;
        SendFocusChangedEvent(focused, true, true);
        if (playScrollSound && AudioManager::HasInstance()) AudioManager::Instance().PlaySound(SOUND::SCROLLVIEW_TICK);
        if (HardwareManager::HasInstance()) HardwareManager::Instance().Vibrate(Vibration::Selection);
    }
    for (UIScrollViewItem* cell : *scrollviewItems) {
        const bool isFocused = cell->index == focused->index;
        if (isFocused) {
            cell->Object().SetActive(true);
            Snap(*cell, deltaSeconds);
        }
        ScaleCell(*cell, isFocused, deltaSeconds);
    }
}

// Eases the content onto the focused cell, one step per Tick, once the player has let go and the
// inertia is below snapMaxDistance.
void UIScrollView::Snap(UIScrollViewItem& focused, float deltaSeconds) {
    if (!snap || dragging || !scrollRect || !contentRect) return;
    const Vector2 velocity = scrollRect->GetVelocity();
    const float speed = std::abs(ScrollsHorizontally() ? velocity.x : velocity.y);
    if (speed >= snapMaxDistance) return;  // the scroll area's inertia carries it until it slows down
    // From here the glide is the snap's: what is left of the inertia would
    // only push the content off the cell it is landing on.
    scrollRect->StopMovement();
    // Remembered so that a later forced Init can return to this cell.
    focusChild = &focused;
    focusTarget = GetItemPosition(focused);
    const Vector2 from = contentRect->anchoredPosition;
    // Each step covers a share of the remaining distance: at 0.02 s that is 0.2, so 100 units away
    // becomes 80. From 0.1 s upwards the step covers it all.
    Vector2 next = from + (focusTarget - from) * std::min(1.0f, deltaSeconds * SNAP_SPEED);
    // Shrinking steps would only creep towards the target, so the last unit is closed in one go.
    if (glm::length(next - focusTarget) < SNAP_THRESHOLD) next = focusTarget;
    contentRect->anchoredPosition = next;
}

void UIScrollView::ScaleCell(UIScrollViewItem& cell, bool focused, float deltaSeconds) {
    if (!scaleItems || !cell.itemContainer) return;
    engine::Transform& container = *cell.itemContainer;
    const float t = std::min(1.0f, deltaSeconds * SCALE_SPEED);
    // The scale eases over several frames, while the position below switches at once. Unfocused
    // cells need this call as well, to shrink back after losing focus.
    container.localScale = Towards(container.localScale, focused ? focusedItemScale : nonfocusedItemScale, t);
    container.localPosition = focused ? focusedItemPosition : nonfocusedItemPosition;
}

void UIScrollView::Clear() {
    if (scrollviewItems) {
        const UI_OBJECT kind =
            type == SCROLL_VIEW::LEADERBOARD ? UI_OBJECT::LEADERBOARD_SCROLL_VIEW_ITEM : UI_OBJECT::SCROLL_VIEW_ITEM;
        PoolManager* pools = PoolManager::HasInstance() ? &PoolManager::Instance() : nullptr;
        for (UIScrollViewItem* cell : *scrollviewItems) {
            if (cell->itemObject) {
                engine::SceneObject& shown = cell->itemObject->Object();
                // The 3D object must leave the cell before the cell is returned, or it would go
                // into the UI pool along with it. It is returned under the cell's itemCategoryId
                // and itemId, so those must still describe it.
                shown.SetParent(nullptr);
                if (pools) pools->ReturnInventoryObjectSceneObjectById(cell->itemCategoryId, cell->itemId, &shown);
                cell->itemObject = nullptr;
            }
            // Undoes ScaleCell, so that the cell does not carry a focused size into its next use.
            if (cell->itemContainer) cell->itemContainer->localScale = Vector3(1.0f);
            cell->Object().SetParent(nullptr);
            if (pools) pools->ReturnUIObject(kind, &cell->Object());
        }
    }
    // A list owned by the caller is only let go, not emptied; its pointers now refer to cells this
    // view has given up. The focus pointers are dropped below for the same reason.
    scrollviewItems = nullptr;
    ownedItems.clear();
    scrollviewItemCount = 0;
    focusChild = previousFocusChild = nullptr;
    initialized = false;
}

void UIScrollView::EnableScrolling() {
    if (scrollRect) scrollRect->SetEnabled(true);
}

// Stops only the scrollRect; Tick goes on tracking focus, snapping and scaling.
void UIScrollView::DisableScrolling() {
    if (scrollRect) scrollRect->SetEnabled(false);
}

void UIScrollView::ShowLoadingIcon() {
    if (!loadingIcon) return;
    // An earlier spin may have been cancelled at any angle, so each one starts upright.
    loadingIcon->localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    loadingIcon->Object().SetActive(true);
    // A full turn ends where it began, so the endless loop shows no jump between rounds.
    engine::Tween::RotateAroundLocal(loadingIcon->Object(), {0.0f, 0.0f, 1.0f}, -360.0f, 1.5f).SetLoops(-1);
}

void UIScrollView::HideLoadingIcon() {
    if (!loadingIcon) return;
    // The spin repeats without end, so it has to be cancelled explicitly.
    engine::Tween::Cancel(loadingIcon->Object());
    loadingIcon->Object().SetActive(false);
}
