/*
 * Passes a body's enabling, disabling, path clearing and destruction on to the physics system,
 * checking first that it exists, since a body may outlive it.
 */
#include "platform/physics/RigidBody.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

RigidBody::~RigidBody() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().ForgetBody(*this);
}

void RigidBody::ClearPath() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().ClearPath(*this);
}

void RigidBody::OnEnable() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().BodiesChanged();
}

void RigidBody::OnDisable() {
    if (PhysicsSystem::Exists()) PhysicsSystem::Get().BodiesChanged();
}

}  // namespace engine
