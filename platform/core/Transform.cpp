/*
 * Works out world values from local ones by going up the parent chain. WorldMatrix keeps its
 * result together with the inputs it was made from, and a version number tells a child that its
 * parent was rebuilt. The public local fields can therefore be written directly, without any call
 * to mark a change.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/SceneObject.h"

namespace engine {

void Transform::SetParent(Transform* newParent) {
    if (newParent == parent || newParent == this) return;
    if (parent) std::erase(parent->children, this);
    parent = newParent;
    SceneObject::HierarchyChanged();
    if (parent) parent->children.push_back(this);
}

Matrix4 Transform::LocalMatrix() const {
    // Acts on a point from right to left: with scale 2, no rotation and position (5, 0, 0), the
    // local point (1, 0, 0) is scaled to 2 and then moved to 7.
    Matrix4 m = glm::translate(Matrix4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

namespace {
// Shared by every transform, so a version names one matrix of one run.
uint64_t lastWorldVersion = 0;

template <class T>
bool SameBits(const T& a, const T& b) {
    // Compares bytes, so an unchanged NaN matches itself and does not force a rebuild on each
    // call.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

bool Transform::LocalUnchanged() const {
    return SameBits(worldFromPosition, localPosition) && SameBits(worldFromRotation, localRotation) &&
           SameBits(worldFromScale, localScale);
}

const Matrix4& Transform::WorldMatrix() const {
    // Asking for the version first brings the parent's matrix up to date, which is why
    // parent->world can be read directly below.
    const uint64_t parentVersion = parent ? parent->WorldVersion() : 0;
    if (worldVersion != 0 && worldParent == parent && worldParentVersion == parentVersion && LocalUnchanged())
        return world;
    world = parent ? parent->world * LocalMatrix() : LocalMatrix();
    worldParent = parent;
    worldParentVersion = parentVersion;
    worldFromPosition = localPosition;
    worldFromRotation = localRotation;
    worldFromScale = localScale;
    worldVersion = ++lastWorldVersion;
    return world;
}

Vector3 Transform::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    return parent ? parent->Rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent ? glm::inverse(parent->Rotation()) * world : world;
}

Vector3 Transform::LossyScale() const {
    // Multiplied per axis without regard to rotation, so under a rotated, unevenly scaled parent
    // it is only an approximation.
    return parent ? parent->LossyScale() * localScale : localScale;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return Vector3(WorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(WorldMatrix()) * Vector4(world, 1.0f));
}

}  // namespace engine
