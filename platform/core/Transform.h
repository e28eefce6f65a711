#pragma once
// Position, rotation and scale of a scene object relative to its parent.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}

    SceneObject& Object() const { return owner; }
    Transform* Parent() const { return parent; }
    const std::vector<Transform*>& Children() const { return children; }
    Transform* GetChild(size_t index) const { return index < children.size() ? children[index] : nullptr; }
    size_t ChildCount() const { return children.size(); }
    // Room for this many children, for a parent that gathers them in play.
    void ReserveChildren(size_t count) { children.reserve(count); }
    // Re-parents; keeps the local values (not the world ones), as scene data expects.
    void SetParent(Transform* newParent);
    // Drops the links to parent and children without telling either; only
    // for freeing a whole family at once, where each unhooking in turn would
    // cost the square of its size.
    void ForgetFamily() {
        parent = nullptr;
        children.clear();
    }

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    Matrix4 LocalMatrix() const;
    // Kept from the last call while the local values and the parent's world
    // matrix stay as they were, so objects that do not move cost a compare.
    const Matrix4& WorldMatrix() const;
    // Changes whenever the world matrix does (and never repeats in a run),
    // so a cache built on it can tell that it still holds.
    uint64_t WorldVersion() const {
        WorldMatrix();
        return worldVersion;
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& world);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 LossyScale() const;
    Vector3 LocalEulerAngles() const { return EulerFromQuaternion(localRotation); }
    void SetLocalEulerAngles(const Vector3& degrees) { localRotation = QuaternionFromEuler(degrees); }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 Forward() const { return Rotation() * Vector3(0, 0, 1); }

private:
    bool LocalUnchanged() const;

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    // The world matrix and what it was made from.
    mutable Matrix4 world{1.0f};
    mutable uint64_t worldVersion = 0;  // 0: not made yet
    mutable const Transform* worldParent = nullptr;
    mutable uint64_t worldParentVersion = 0;
    mutable Vector3 worldFromPosition{0.0f};
    mutable Quaternion worldFromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 worldFromScale{1.0f};
};

}  // namespace engine
