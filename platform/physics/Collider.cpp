/*
 * Links a collider to the physics system while it is enabled and caches its world volume. Enabling
 * registers it; disabling or destroying it takes it out again, so the system keeps no dangling
 * pointer. For fixed colliders the shape values and placement behind the last volume are
 * remembered, and the volume is worked out again only when they differ.
 */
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

bool Collider::FixedVolumeHolds() const {
    Vector3 center{0.0f}, extent{0.0f};
    return ShapeInputs(center, extent) && center == shapeCenter && extent == shapeExtent &&
           placedAt.Matches(GetTransform());
}

bool Collider::RefreshFixedVolume() {
    Vector3 center{0.0f}, extent{0.0f};
    const bool known = ShapeInputs(center, extent);
    if (known && center == shapeCenter && extent == shapeExtent && placedAt.Matches(GetTransform())) return false;
    // Read before RefreshVolume overwrites them.
    const float minZ = volume.boundsMin.z, maxZ = volume.boundsMax.z;
    RefreshVolume();
    if (known) {
        placedAt.Take(GetTransform());
        shapeCenter = center;
        shapeExtent = extent;
    } else {
        placedAt.Clear();
    }
    // A move in x or y alone gives false: queries read those bounds from the volume itself, so the
    // sorted place still holds.
    return volume.boundsMin.z != minZ || volume.boundsMax.z != maxZ;
}

void Collider::OnEnable() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().Register(*this);
}

void Collider::OnDisable() {
    if (registryIndex >= 0 && PhysicsSystem::Exists()) PhysicsSystem::Get().Unregister(*this);
}

}  // namespace engine
