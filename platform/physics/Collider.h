#pragma once
// A trigger volume. Every collider of the game is a trigger: it reports the
// first contact of each overlap through Component::OnTriggerEnter on every
// component of both objects, and never pushes anything.
//
// Only colliders that move are tested, against everything near them: those
// under a RigidBody (RigidBody.h). A collider gives contacts only while it is
// enabled (SetEnabled) and its object is active.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/physics/Placement.h"
#include "platform/physics/PlacementSnapshot.h"
#include "platform/physics/WorldVolume.h"

namespace engine {

class RigidBody;

class Collider : public Component {
public:
    ~Collider() override;

    // The layer of the collider's object, as contacts report it.
    int Layer() const;
    const std::string& LayerName() const;

    // The body that moves this collider, or null for a fixed one.
    RigidBody* AttachedBody() const { return body; }
    // The volume of the last physics step; RefreshVolume works it out now.
    const WorldVolume& Volume() const { return volume; }
    void RefreshVolume();

protected:
    void OnEnable() override;
    void OnDisable() override;
    virtual void ComputeVolume(const Placement& world, WorldVolume& out) const = 0;
    // The shape's own values that ComputeVolume reads (centre, size or
    // radius), so that a fixed collider knows when its volume still holds;
    // a shape that cannot say returns false and is worked out every step.
    virtual bool ShapeInputs(Vector3& /*center*/, Vector3& /*extent*/) const { return false; }

private:
    friend class PhysicsSystem;
    friend class BroadPhase;

    // Works the volume out again only if the transforms or the shape
    // changed since the last time; true if its reach along z changed, which
    // is what the broad phase sorts on.
    bool RefreshFixedVolume();
    // Whether the fixed volume still stands as worked out last.
    bool FixedVolumeHolds() const;

    // How the physics system keeps it (see PhysicsSystem.h).
    enum class Role : uint8_t { None, Arriving, Moving, Restless, Settled };

    WorldVolume volume;
    Role role = Role::None;
    int roleIndex = -1;            // place in the list of its role
    bool settling = false;         // static: settles once a step finds it where it was
    bool inBroadPhase = false;
    bool broadLong = false;        // in the broad phase's list of long ones
    float broadMinZ = 0.0f;        // the z it is sorted on there
    PlacementSnapshot placedAt;  // of a fixed collider's volume
    Vector3 shapeCenter{0.0f};
    Vector3 shapeExtent{0.0f};
    RigidBody* body = nullptr;
    Vector3 previousCenter{0.0f};  // where a moving collider was at the last step
    bool hasPrevious = false;
    int registryIndex = -1;        // place in the physics system's list, -1 if not there
};

}  // namespace engine
