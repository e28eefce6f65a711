#include "platform/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Children may be freed before their parents; unhook them all first.
    // Every object of a family is in the same scene, so all go together.
    for (auto& o : objects) o->GetTransform().ForgetFamily();
    SceneObject::HierarchyChanged();
    objects.clear();
}

SceneObject& Scene::CreateObject(std::string objectName, SceneObject* parent) {
    objects.push_back(std::make_unique<SceneObject>(*this, std::move(objectName)));
    SceneObject& o = *objects.back();
    if (parent) o.GetTransform().SetParent(&parent->GetTransform());
    return o;
}

std::vector<SceneObject*> Scene::RootObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects)
        if (!o->Parent() && !o->IsDestroyed()) roots.push_back(o.get());
    return roots;
}

void Scene::Activate() {
    loaded = true;
    for (SceneObject* root : RootObjects()) root->RefreshActiveState();
}

std::unique_ptr<SceneObject> Scene::Take(SceneObject& object) {
    auto it = std::find_if(objects.begin(), objects.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects.end()) return nullptr;
    std::unique_ptr<SceneObject> taken = std::move(*it);
    objects.erase(it);
    return taken;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    if (object) objects.push_back(std::move(object));
}

void Scene::DestroyAll() {
    for (SceneObject* root : RootObjects()) SceneObject::Destroy(*root);
}

void Scene::RemoveDestroyed() {
    bool any = false;
    for (const auto& o : objects) any = any || o->IsDestroyed();
    if (!any) return;
    // A destroyed object leaves a live parent, and live children (made
    // after the destruction) leave it; inside a destroyed family the links
    // are just dropped.
    for (auto& o : objects) {
        if (!o->IsDestroyed()) continue;
        Transform& t = o->GetTransform();
        if (t.Parent() && !t.Parent()->Object().IsDestroyed()) t.SetParent(nullptr);
        for (size_t i = t.ChildCount(); i-- > 0;) {
            Transform* child = t.GetChild(i);
            if (!child->Object().IsDestroyed()) child->SetParent(nullptr);
        }
    }
    for (auto& o : objects)
        if (o->IsDestroyed()) o->GetTransform().ForgetFamily();
    SceneObject::HierarchyChanged();
    std::erase_if(objects, [](const auto& o) { return o->IsDestroyed(); });
}

}  // namespace engine
