#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

Collider::~Collider() {
    if (registryIndex >= 0 && PhysicsSystem::Exists()) PhysicsSystem::Get().Unregister(*this);
}

int Collider::Layer() const { return Object().layer; }

const std::string& Collider::LayerName() const { return Engine::Get().GetLayers().LayerToName(Layer()); }

void Collider::RefreshVolume() { ComputeVolume(PlacementOf(GetTransform()), volume); }

void Collider::OnEnable() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().Register(*this);
}

void Collider::OnDisable() {
    if (registryIndex >= 0 && PhysicsSystem::Exists()) PhysicsSystem::Get().Unregister(*this);
}

}  // namespace engine
