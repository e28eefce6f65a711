/*
 * Turns a button's name into a screen point in two stages. A walk over the canvases picks a
 * candidate and notes what rules it out, then a raycast at its centre confirms that a press there
 * resolves to that same button. The raycast filters canvases through the current event system's
 * Serves, as EventSystem::Down does, so both look at the same canvases.
 */
#include "platform/ui/ButtonLocator.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Raycaster.h"
#include "platform/ui/UiWalk.h"

namespace engine::ui {

namespace {

struct Candidate {
    Button* button = nullptr;
    Canvas* canvas = nullptr;
    Vector2 canvasCenter{0.0f};
    bool usable = false;
    std::string problem;
};

// The first button of that name that can be clicked, else the first one found.
Candidate FindNamed(const std::string& name) {
    Candidate best;
    for (Canvas* canvas : Canvas::AllInDrawOrder()) {
        // Grid children get their places here, so the centres read below are not out of date.
        canvas->UpdateLayout();
        WalkCanvas(*canvas, [&](RectTransform& node, const UiNodeState& state) {
            if (best.usable || node.Object().Name() != name) return;
            auto* button = node.Object().GetComponent<Button>();
            if (!button) return;
            // The node's matrix takes the rectangle's centre into canvas space, which
            // CanvasToScreen expects later.
            Candidate c{button, canvas, Vector2(state.matrix * Vector4(state.rect.Center(), 0.0f, 1.0f)), false, {}};
            if (!button->IsActiveAndEnabled())
                c.problem = "the button " + name + " is switched off";
            else if (!button->interactable || !state.interactable)
                c.problem = "the button " + name + " is not interactable";
            else if (state.alpha <= 0.0f)
                c.problem = "the button " + name + " is faded out";
            else if (!canvas->inputEnabled)
                c.problem = "the canvas of " + name + " takes no input";
            else
                c.usable = true;
            // With two buttons of one name, the first faded out and the second usable, the second
            // replaces the first. If neither is usable the first stays, so the reported problem is
            // that of the first match.
            if (!best.button || c.usable) best = c;
        });
    }
    return best;
}

}  // namespace

std::optional<Vector2> LocateButton(const std::string& name, std::string& why) {
    const Candidate found = FindNamed(name);
    if (!found.button) {
        why = "no active button named " + name;
        return std::nullopt;
    }
    if (!found.usable) {
        why = found.problem;
        return std::nullopt;
    }
    const Vector2 screen = found.canvas->CanvasToScreen(found.canvasCenter);
    EventSystem* events = EventSystem::Current();
    if (!events) {
        why = "no event system is switched on to deliver the tap";
        return std::nullopt;
    }
    const std::optional<RaycastHit> hit =
        Raycast(screen, [events](const Canvas& canvas) { return events->Serves(canvas); });
    PointerHandler* target = hit ? FindPressHandler(hit->graphic->Object()) : nullptr;
    // A miss leaves target null, which also fails here because found.button is set by now.
    if (target != found.button) {
        why = "the button " + name + " is covered by " +
              (hit ? "'" + hit->graphic->Object().Name() + "'" : std::string("nothing that catches taps"));
        if (!hit) why = "the button " + name + " has no graphic that catches taps";
        return std::nullopt;
    }
    return screen;
}

}  // namespace engine::ui
