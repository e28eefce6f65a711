/*
 * Follows each pointer from press to release and turns raw events into calls on the handlers under
 * the finger. Handle looks up the pointer's record in presses; Down creates it, Move may turn it
 * into a drag, and Up or Cancel removes it. Handlers are kept as raw pointers between events, so
 * those later steps ask PointerHandler::IsAlive first. The list behind PointerIsOnUi is shared by
 * all event systems and is updated along with the records.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Raycaster.h"

namespace engine::ui {

namespace {

std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

std::vector<int>& PointersOnUi() {
    static std::vector<int> pointers;
    return pointers;
}

}  // namespace

bool EventSystem::PointerIsOnUi(int pointerId) {
    return std::find(PointersOnUi().begin(), PointersOnUi().end(), pointerId) != PointersOnUi().end();
}

// The system enabled last wins; when it is disabled, the one enabled before it becomes current
// again.
EventSystem* EventSystem::Current() { return EnabledSystems().empty() ? nullptr : EnabledSystems().back(); }

void EventSystem::OnEnable() {
    EnabledSystems().push_back(this);
    if (Input::Exists()) {
        Input::Get().OnPointer.Attach(this, [this](const PointerEvent& event) { Handle(event); });
        attached = true;
    }
}

// Each Cancel erases the record it is given, which is what ends the loop.
void EventSystem::OnDisable() {
    while (!presses.empty()) Cancel(presses.back());
    if (attached && Input::Exists()) Input::Get().OnPointer.Detach(this);
    attached = false;
    std::erase(EnabledSystems(), this);
}

bool EventSystem::Serves(const Canvas& canvas) const {
    const Scene& scene = canvas.Object().GetScene();
    if (&scene == &Object().GetScene()) return true;
    return Engine::Exists() && &scene == &Engine::Get().Scenes().KeptObjects();
}

// The result points into presses, so it is good only until a record is added or removed.
EventSystem::Press* EventSystem::Find(int pointerId) {
    for (Press& p : presses)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

void EventSystem::FillPosition(PointerEventData& data, Vector2 screen) const {
    data.screenPosition = screen;
    // The canvas may have gone (its scene unloaded) while the finger was down.
    if (data.canvas && std::find(Canvas::AllInDrawOrder().begin(), Canvas::AllInDrawOrder().end(), data.canvas) ==
                             Canvas::AllInDrawOrder().end())
        data.canvas = nullptr;
    // Without a canvas, canvasPosition simply keeps its previous value.
    if (data.canvas) data.canvasPosition = data.canvas->ScreenToCanvas(screen);
}

void EventSystem::Handle(const PointerEvent& event) {
    if (!IsActiveAndEnabled()) return;
    Press* press = Find(event.pointerId);
    switch (event.type) {
        case PointerEvent::Type::Down:
            if (press) Up(*press, press->data.screenPosition);  // a lost release: finish the old press first
            Down(event);
            break;
        case PointerEvent::Type::Move:
            if (press) Move(*press, event.position);
            break;
        case PointerEvent::Type::Up:
            if (press) Up(*press, event.position);
            break;
    }
}

void EventSystem::Down(const PointerEvent& event) {
    Press press;
    press.pointerId = event.pointerId;
    const std::optional<RaycastHit> hit =
        Raycast(event.position, [this](const Canvas& canvas) { return Serves(canvas); });
    if (hit) {
        // Set for a hit on any graphic, even when no handler is found for it, so a plain panel
        // still counts as UI for PointerIsOnUi.
        press.onUi = true;
        press.data.canvas = hit->canvas;
        SceneObject& object = hit->graphic->Object();
        press.press = FindPressHandler(object);
        press.drag = FindDragHandler(object);
    }
    press.data.pointerId = event.pointerId;
    // data.canvas must be set by now, because the conversion goes through it. The two press
    // positions copy the result and stay fixed as the origin of the press.
    FillPosition(press.data, event.position);
    press.data.pressScreenPosition = press.data.screenPosition;
    press.data.pressCanvasPosition = press.data.canvasPosition;
    press.eligibleForClick = press.press != nullptr;
    if (press.onUi) PointersOnUi().push_back(event.pointerId);
    presses.push_back(press);
    if (press.press) press.press->OnPointerDown(press.data);
}

void EventSystem::Move(Press& press, Vector2 position) {
    FillPosition(press.data, position);
    if (press.press && !PointerHandler::IsAlive(press.press)) press.press = nullptr;
    if (press.drag && !PointerHandler::IsAlive(press.drag)) press.drag = nullptr;
    // The distance is measured from the press, not from the last move: with the default 10, a
    // press at (100, 100) becomes a drag at (106, 108), exactly 10 pixels away. The same event
    // then delivers both OnBeginDrag and OnDrag.
    if (press.drag && !press.dragging &&
        glm::length(position - press.data.pressScreenPosition) >= dragThresholdPixels) {
        press.dragging = true;
        // From here the finger scrolls; lifting it will not click what it started on.
        press.eligibleForClick = false;
        // A handler that takes both roles goes straight on to the drag and is not told that its
        // press was cancelled.
        if (press.press && press.press != press.drag) press.press->OnPressCancelled();
        press.drag->OnBeginDrag(press.data);
    }
    if (press.dragging && press.drag) press.drag->OnDrag(press.data);
    if (press.press && press.eligibleForClick) {
        const std::optional<RaycastHit> hit =
            Raycast(position, [this](const Canvas& canvas) { return Serves(canvas); });
        press.press->OnPointerHover(hit && FindPressHandler(hit->graphic->Object()) == press.press);
    }
}

void EventSystem::Up(Press& press, Vector2 position) {
    FillPosition(press.data, position);
    // A copy is needed because press refers to an element of the vector that is about to be
    // erased.
    Press done = press;
    // The record goes before any handler runs, so a handler may start a new press.
    std::erase_if(presses, [&](const Press& p) { return p.pointerId == done.pointerId; });
    std::erase(PointersOnUi(), done.pointerId);
    if (done.press && !PointerHandler::IsAlive(done.press)) done.press = nullptr;
    if (done.drag && !PointerHandler::IsAlive(done.drag)) done.drag = nullptr;
    if (done.press) done.press->OnPointerUp(done.data);
    if (done.dragging && done.drag) done.drag->OnEndDrag(done.data);
    // A press that became a drag stops here. Otherwise the release point is cast again, so sliding
    // off the widget and lifting there gives no click, while sliding back before lifting does.
    if (!done.press || !done.eligibleForClick) return;
    const std::optional<RaycastHit> hit =
        Raycast(position, [this](const Canvas& canvas) { return Serves(canvas); });
    if (hit && FindPressHandler(hit->graphic->Object()) == done.press) done.press->OnPointerClick(done.data);
}

// Ends a press without a click. No new position is known, so the handlers get the data of the last
// event.
void EventSystem::Cancel(Press& press) {
    Press done = press;
    std::erase_if(presses, [&](const Press& p) { return p.pointerId == done.pointerId; });
    std::erase(PointersOnUi(), done.pointerId);
    if (done.press && PointerHandler::IsAlive(done.press)) {
        done.press->OnPressCancelled();
        done.press->OnPointerUp(done.data);
    }
    if (done.dragging && done.drag && PointerHandler::IsAlive(done.drag)) done.drag->OnEndDrag(done.data);
}

}  // namespace engine::ui
