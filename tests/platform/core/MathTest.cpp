/*
 * Checks that Euler angles come back from a quaternion unchanged and that ParseFloat reads a
 * leading number.
 */
#include <gtest/gtest.h>

#include "platform/core/Math.h"
#include "platform/core/compat/ParseFloat.h"

TEST(Math, EulerAnglesSurviveTheRoundTripThroughAQuaternion) {
    const engine::Vector3 cases[] = {{0, 0, 0}, {10, 20, 30}, {-45, 90 - 1, 0}, {0, -170, 60}, {80, 0, -120}};
    for (const engine::Vector3& e : cases) {
        const engine::Vector3 back = engine::EulerFromQuaternion(engine::QuaternionFromEuler(e));
        const engine::Quaternion a = engine::QuaternionFromEuler(e), b = engine::QuaternionFromEuler(back);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(back.x, e.x, 1e-3f);
        EXPECT_NEAR(back.y, e.y, 1e-3f);
        EXPECT_NEAR(back.z, e.z, 1e-3f);
    }
}

TEST(Math, AFloatIsReadFromTheStartOfATextWithAPointForItsDecimals) {
    struct Case {
        const char* text;
        bool read;
        float value;
    };
    const Case cases[] = {{"0.5", true, 0.5f}, {"2", true, 2.0f}, {"1.25:rest", true, 1.25f},
                          {"-0.75", true, -0.75f}, {"", false, 9.0f}, {"x1", false, 9.0f}, {":", false, 9.0f}};
    for (const Case& c : cases) {
        // The preset 9 shows that a failed read leaves the caller's value alone, while "1.25:rest"
        // succeeds and stops at the colon.
        float value = 9.0f;
        EXPECT_EQ(engine::ParseFloat(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}
