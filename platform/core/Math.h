#pragma once
// Vector, rotation and colour types shared by the engine and the game.
#include <cstdint>
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;  // RGBA floats in 0..1

// RGBA bytes, as colours are written in scene data.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color ToColor() const { return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); }
};

// Rotation from Euler angles in degrees, applied z, then x, then y.
Quaternion QuaternionFromEuler(const Vector3& eulerDegrees);
Vector3 EulerFromQuaternion(const Quaternion& q);

inline Color LerpColor(const Color& a, const Color& b, float t) { return a + (b - a) * t; }

}  // namespace engine
