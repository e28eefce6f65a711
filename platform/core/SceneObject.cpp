/*
 * Carries changes of an object's active state, parent or existence to its components as hook
 * calls. A change reads the old effective state, alters the data, reads the new state, and calls
 * NotifyActive only if the two differ and the scene is loaded. NotifyActive then walks the
 * components and the children below. Effective state is cached against one counter shared by all
 * objects, so a flag change must bump that counter before the state is read again.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene(&scene), name(std::move(name)), transform(*this) {}

SceneObject::~SceneObject() {
    for (auto& c : components) Engine::Get().Unregister(c.get());
    // A copy, because each SetParent(nullptr) below takes the child out of the transform's own
    // list.
    const std::vector<Transform*> kids = transform.Children();
    for (Transform* child : kids) child->SetParent(nullptr);
    transform.SetParent(nullptr);
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) return parent->GetScene().CreateObject(std::move(name), parent);
    SceneManager& scenes = Engine::Get().Scenes();
    Scene* target = scenes.GetActiveScene();
    if (!target) target = &scenes.KeptObjects();
    return target->CreateObject(std::move(name));
}

void SceneObject::Destroy(SceneObject& object) {
    if (object.destroyed) return;
    // Read before the flag is set, since a destroyed object always counts as inactive.
    const bool wasActive = object.SceneIsLive() && object.ActiveInHierarchy();
    object.destroyed = true;
    HierarchyChanged();
    // This reaches the whole subtree, so the recursive Destroy of each child finds it already
    // inactive and sends no second OnDisable.
    if (wasActive) object.NotifyActive(false);
    for (auto& c : object.components) {
        Engine::Get().Routines().StopAll(c.get());
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken) c->OnDestroy();
        Engine::Get().Unregister(c.get());
    }
    for (Transform* child : object.transform.Children()) Destroy(child->Object());
}

SceneObject* SceneObject::Parent() const {
    return transform.Parent() ? &transform.Parent()->Object() : nullptr;
}

void SceneObject::SetParent(SceneObject* parent) {
    const bool wasActive = ActiveInHierarchy();
    transform.SetParent(parent ? &parent->transform : nullptr);
    if (parent && parent->scene != scene) MoveToScene(*parent->scene);
    const bool nowActive = ActiveInHierarchy();
    if (wasActive != nowActive && SceneIsLive()) NotifyActive(nowActive);
}

bool SceneObject::ActiveInHierarchy() const {
    // The counter starts at 1 and activeVersion at 0, so the first call always computes. If a
    // change lifts the counter from 5 to 6, an answer stored at 5 is worked out again, along with
    // any outdated parents.
    if (activeVersion == hierarchyVersion) return activeInHierarchy;
    const Transform* p = transform.Parent();
    activeInHierarchy = activeSelf && !destroyed && (!p || p->Object().ActiveInHierarchy());
    activeVersion = hierarchyVersion;
    return activeInHierarchy;
}

bool SceneObject::StaticInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->Parent())
        if (o->isStatic) return true;
    return false;
}

bool SceneObject::SceneIsLive() const { return scene->IsLoaded(); }

void SceneObject::SetActive(bool active) {
    if (activeSelf == active || destroyed) return;
    const bool wasActive = ActiveInHierarchy();
    activeSelf = active;
    HierarchyChanged();
    const bool nowActive = ActiveInHierarchy();
    // Under an inactive parent both values are false: only the flag changes, and no hook runs.
    if (wasActive != nowActive && SceneIsLive()) NotifyActive(nowActive);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->object = this;
    components.push_back(std::move(component));
    Engine::Get().Register(c);
    // Otherwise the component waits for the NotifyActive(true) that comes with activation.
    if (!SceneIsLive() || !ActiveInHierarchy()) return;
    // Set before the call, so a state change made inside Awake cannot run Awake again.
    c->awoken = true;
    c->Awake();
    // Awake may have disabled the component, destroyed the object, or switched it off and on,
    // which already sent OnEnable; hence all four tests.
    if (c->enabled && !c->enableNotified && !destroyed && ActiveInHierarchy()) {
        c->enableNotified = true;
        c->OnEnable();
        if (!c->started) Engine::Get().QueueStart(c);
    }
}

void SceneObject::RefreshActiveState() {
    if (SceneIsLive() && ActiveInHierarchy()) NotifyActive(true);
}

void SceneObject::NotifyActive(bool active) {
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // The nested change has sent its own notifications, so this outdated pass stops, children
        // included.
        if (ActiveInHierarchy() != active) return;  // a hook changed the state
        if (active) {
            if (!c->awoken) {
                c->awoken = true;
                c->Awake();
                if (destroyed || !ActiveInHierarchy()) return;
            }
            if (c->enabled && !c->enableNotified) {
                c->enableNotified = true;
                c->OnEnable();
                // OnEnable may have switched the component off again, so ticking resumes only if
                // it is still marked enabled.
                if (!c->started)
                    Engine::Get().QueueStart(c);
                else if (c->enableNotified)
                    Engine::Get().StartTicking(c);
            }
        } else {
            Engine::Get().Routines().StopAll(c);
            if (c->enableNotified) {
                c->enableNotified = false;
                Engine::Get().StopTicking(c);
                c->OnDisable();
            }
        }
    }
    for (size_t i = 0; i < transform.ChildCount(); ++i) {
        SceneObject& child = transform.GetChild(i)->Object();
        // On the way down the children hidden by a hook of this same change
        // (a laser hiding its beam as it goes) are visited too: their
        // components heard they were enabled, so they hear the end of it.
        if (child.activeSelf || !active) child.NotifyActive(active);
    }
}

void SceneObject::MoveToScene(Scene& target) {
    if (scene == &target) return;
    // Ownership passes between the scenes without freeing the object, so pointers to it stay
    // valid.
    target.Adopt(scene->Take(*this));
    scene = &target;
    for (Transform* child : transform.Children()) child->Object().MoveToScene(target);
}

SceneObject* SceneObject::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "Body/Arm", slash is 4, head is "Body" and the recursion gets "Arm". Without a slash,
    // head is the whole path.
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : transform.Children()) {
        SceneObject& o = child->Object();
        if (o.name != head) continue;
        if (slash == std::string_view::npos) return &o;
        // If this branch lacks the rest of the path, a later sibling of the same name is tried.
        if (SceneObject* found = o.Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace engine
