#pragma once
// Position, rotation and scale of a scene object relative to its parent.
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
    // Re-parents; keeps the local values (not the world ones), as scene data expects.
    void SetParent(Transform* newParent);

    Vector3 localPosition{0.0f};
    Quaternion localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale{1.0f};

    Matrix4 LocalMatrix() const;
    Matrix4 WorldMatrix() const;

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
    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
