#pragma once
// A behaviour attached to a scene object. The engine calls the hooks below;
// a component overrides the ones it needs.
//
// Lifecycle, in order:
//   Awake      once, when the component is created on an active object (or,
//              for an object of a scene being loaded, when the scene
//              activates; for an inactive object, when it is first active)
//   OnEnable   each time it becomes active and enabled
//   Start      once, on the first frame after it was first enabled, after
//              every object of its scene was created and enabled
//   Update     once per frame while active and enabled; LateUpdate after it
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  once, when its object is destroyed
// Routines started with StartRoutine belong to the component: they stop
// when its object is deactivated or destroyed.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& Object() const { return *object; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // A component that does not override these has no per-frame work: the
    // engine hears it from the first call and stops calling.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDestroy() {}

public:
    // Called by the physics when a trigger of another object is touched.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // Called by the renderer when the object has left every camera's view;
    // only for components that ask for it with WantsVisibilityNotice.
    virtual void OnBecameInvisible() {}
    virtual bool WantsVisibilityNotice() const { return false; }

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* object = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;  // OnEnable was called without a matching OnDisable
    bool noUpdate = false;        // Update is the empty one above
    bool noLateUpdate = false;    // LateUpdate is the empty one above
    size_t engineIndex = 0;       // its place in the engine's list, while registered
    uint64_t creationOrder = 0;   // when it was registered: the order of its per-frame calls
    static constexpr size_t kNotTicking = static_cast<size_t>(-1);
    size_t tickIndex = kNotTicking;  // its place in the engine's per-frame list, while there
    static constexpr size_t kNotWaiting = static_cast<size_t>(-1);
    size_t startIndex = kNotWaiting;  // its place in the engine's queue of starts, while waiting there
};

}  // namespace engine
