#pragma once
// The game's one list widget: a clipped viewport over a grid of equal cells
// that the player drags sideways or up and down. The cell nearest the
// centre is the focused one; after a drag the content glides until it sits
// exactly in the centre. Every change of focus raises OnScrollViewFocused,
// may tick, and asks for a selection vibration. Linked views follow each
// other's focus (a category list and its items).
//
// Callers take cells from the UI pool, parent them under gridRect, number
// them with index, hand the list over in scrollviewItems and call Init (or
// set initAutomatically). From then on the view owns the cells: Clear
// gives them, and the 3D objects shown in them, back to their pools.
#include <vector>

#include "app/frame/GameConfig.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "ui/UIScrollViewItem.h"

namespace engine {
class Transform;
namespace ui {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace ui
}  // namespace engine

enum class SCROLL_VIEW : int { NONE = 0, CATEGORY = 1, ITEMS = 2, LEADERBOARD = 3 };
enum class SCROLL_VIEW_EVENT : int { NONE = 0, CATEGORY_CHANGED = 1, ITEM_CHANGED = 2 };

class UIScrollView : public engine::Component {
public:
    // (the view that raised it, the focused cell)
    static engine::Event<UIScrollView*, UIScrollViewItem*> OnScrollViewFocused;

    static constexpr float SNAP_SPEED = 10.0f;
    static constexpr float SNAP_THRESHOLD = 1.0f;
    static constexpr float SCALE_SPEED = 7.0f;

    // ---- Scene configuration ----
    engine::ui::RectTransform* canvasRect = nullptr;
    engine::ui::RectTransform* scrollViewRect = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::ui::RectTransform* contentRect = nullptr;
    engine::ui::RectTransform* gridRect = nullptr;
    engine::ui::GridLayoutGroup* gridLayoutGroup = nullptr;
    bool initAutomatically = false;
    SCROLL_VIEW type = SCROLL_VIEW::NONE;
    std::vector<UIScrollView*> linkedScrollViews;
    bool reactToOrientationChange = false;
    ORIENTATION landscapeScrollDirection = ORIENTATION::NONE;
    ORIENTATION portraitScrollDirection = ORIENTATION::NONE;
    bool fullWidth = false;
    bool fullHeight = false;
    bool cellsFillContentArea = true;
    int itemsOnScreen = 5;
    int rows = 1;
    int columns = 1;
    bool centerItems = true;
    bool snap = true;
    float snapMaxDistance = 500.0f;  // scroll speed, units per second, below which snapping starts
    bool scaleItems = false;
    engine::Vector3 nonfocusedItemScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 nonfocusedItemPosition{0.0f, 0.0f, 0.0f};
    engine::Vector3 focusedItemScale{2.0f, 2.0f, 2.0f};
    engine::Vector3 focusedItemPosition{0.0f, 0.0f, -5.0f};
    bool playScrollSound = false;
    engine::Transform* loadingIcon = nullptr;

    // ---- Run-time state ----
    // nullptr: no list; the view then has no cells.
    std::vector<UIScrollViewItem*>* scrollviewItems = nullptr;
    int scrollviewItemCount = 0;
    engine::Vector2 originalContentRectSize{0.0f};
    bool initialized = false;
    bool dragging = false;
    engine::Vector2 focusTarget{0.0f};
    UIScrollViewItem* focusChild = nullptr;
    UIScrollViewItem* previousFocusChild = nullptr;

    // Hands a list over; the view keeps it (and the cells) until Clear.
    void SetItems(std::vector<UIScrollViewItem*> items);

    void Init(bool _forceInit, ORIENTATION _orientation);
    void Clear();
    engine::Vector2 GetItemPosition(const UIScrollViewItem& _item) const;
    void FocusOnItemInstantly(UIScrollViewItem* _focusedItem, bool _sendEvent, bool _sendEventToLinked);
    UIScrollViewItem* GetFocusedItem() const;
    void SendFocusChangedEvent(UIScrollViewItem* _focusedItem, bool _sendEvent, bool _sendEventToLinked);
    void ReceiveEventFromLinkedScrollView(SCROLL_VIEW_EVENT _event, UIScrollView* _senderScrollView,
                                          UIScrollViewItem* _senderScrollViewItem);
    void OnBeginDrag() { dragging = true; }
    void OnEndDrag() { dragging = false; }
    void EnableScrolling();
    void DisableScrolling();
    void ShowLoadingIcon();
    void HideLoadingIcon();

    // The per-frame work, also for tests: focus, snapping and scaling.
    void Tick(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void NumberHandPlacedCells();
    void LayOutVertically(engine::Vector2 view, int count);
    void LayOutHorizontally(engine::Vector2 view, int count);
    void Snap(UIScrollViewItem& focused, float deltaSeconds);
    void ScaleCell(UIScrollViewItem& cell, bool focused, float deltaSeconds);
    bool ScrollsHorizontally() const;
    engine::Routine InitNextFrame(bool forceInit, ORIENTATION orientation);

    std::vector<UIScrollViewItem*> ownedItems;
};
