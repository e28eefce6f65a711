/*
 * Switches a component on and off, running its hooks and moving it in and out of the engine's
 * start queue and per-frame list; routines go to the engine's scheduler with the component as
 * owner.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace engine {

Transform& Component::GetTransform() const { return object->GetTransform(); }

// An override must not call this: the flag would end its own updates too.
void Component::Update() { noUpdate = true; }
void Component::LateUpdate() { noLateUpdate = true; }

bool Component::IsActiveAndEnabled() const {
    return enabled && object && !object->IsDestroyed() && object->ActiveInHierarchy() &&
           object->GetScene().IsLoaded();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (!object || object->IsDestroyed() || !object->GetScene().IsLoaded() || !object->ActiveInHierarchy())
        return;
    if (value) {
        if (!awoken) {
            awoken = true;
            Awake();
        }
        // Awake may have disabled the component again, or a nested call may already have run
        // OnEnable.
        if (enabled && !enableNotified) {
            enableNotified = true;
            OnEnable();
            // Start must come before the first Update, so an unstarted component queues; a started
            // one ticks again unless OnEnable disabled it.
            if (!started)
                Engine::Get().QueueStart(this);
            else if (enableNotified)
                Engine::Get().StartTicking(this);
        }
    } else if (enableNotified) {
        enableNotified = false;
        Engine::Get().StopTicking(this);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
    return Engine::Get().Routines().Start(std::move(routine), this, name);
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Get().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { Engine::Get().Routines().StopAll(this); }

}  // namespace engine
