#include "platform/core/Math.h"

namespace engine {

Quaternion QuaternionFromEuler(const Vector3& e) {
    const Vector3 r = glm::radians(e);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerFromQuaternion(const Quaternion& q) { return glm::degrees(glm::eulerAngles(q)); }

}  // namespace engine
