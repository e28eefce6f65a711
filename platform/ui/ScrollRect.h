#pragma once
// A scroll area: dragging moves the content inside the viewport, and on
// release it glides on (inertia, slowing by decelerationRate per second)
// and is kept inside the viewport: Clamped stops at the edges, Elastic lets
// it be pulled past them and springs back. Velocity is in content units per
// second; real time drives it, so it scrolls in a paused game too.
// Switching the component off stops it taking drags.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes back
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    Event<> onBeginDrag;
    Event<> onEndDrag;
    Event<Vector2> onValueChanged;  // the normalised position

    Vector2 GetVelocity() const { return velocity; }
    void SetVelocity(Vector2 value) { velocity = value; }
    void StopMovement() { velocity = Vector2(0.0f); }
    bool IsDragging() const { return dragging; }

    // 0 at the left or bottom end, 1 at the right or top end.
    Vector2 NormalizedPosition() const;

    bool TakesDrags() const override { return true; }
    bool ReceivesEvents() const override { return IsActiveAndEnabled(); }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    // Advances inertia and the spring by dt seconds; LateUpdate calls it with
    // the real frame time.
    void Advance(float dt);

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    const RectTransform& Viewport() const;
    // Canvas units per content-parent unit, for turning pointer moves into content moves.
    float ContentParentScale() const;
    // How far the content, moved by delta (content units), must go back to sit inside the viewport.
    Vector2 OffsetToBounds(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    Vector2 velocity{0.0f};
    bool dragging = false;
    Vector2 pointerStart{0.0f}, contentStart{0.0f};
    Vector2 previousPosition{0.0f};
    bool hasPrevious = false;
};

}  // namespace engine::ui
