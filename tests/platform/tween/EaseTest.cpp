/*
 * Checks the easing functions as plain maths, with no engine running. Two tests walk all curves
 * from AllCurves for the rules they share, namely end values and name lookup; the others sample
 * chosen curves for exact values, overshoot and decay.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <string>
#include <vector>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

// AllCurves counts from 0 up to this value, so a curve numbered after it would go untested until
// this constant is moved.
constexpr Ease kLast = Ease::Shake;

std::vector<Ease> AllCurves() {
    std::vector<Ease> all;
    for (int i = 0; i <= static_cast<int>(kLast); ++i) all.push_back(static_cast<Ease>(i));
    return all;
}

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExceptShake) {
    for (const Ease ease : AllCurves()) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f);
        // Shake is a swing around the resting value, so it comes back to 0 where the other curves
        // arrive at 1.
        EXPECT_NEAR(Evaluate(ease, 1.0f), ease == Ease::Shake ? 0.0f : 1.0f, 1e-5f);
        // Outside 0..1 the curve holds its end values.
        EXPECT_FLOAT_EQ(Evaluate(ease, -0.5f), Evaluate(ease, 0.0f));
        EXPECT_FLOAT_EQ(Evaluate(ease, 1.5f), Evaluate(ease, 1.0f));
    }
}

TEST(Ease, EveryNameLeadsBackToItsCurve) {
    for (const Ease ease : AllCurves()) {
        const std::string_view name = EaseName(ease);
        ASSERT_FALSE(name.empty());
        // The lookup returns an optional; an unknown name compares unequal here and fails the test
        // without being dereferenced.
        EXPECT_EQ(EaseFromName(name), ease) << name;
    }
    EXPECT_FALSE(EaseFromName("InOutWobble").has_value());
    EXPECT_FALSE(EaseFromName("").has_value());
    EXPECT_FALSE(EaseFromName("inoutsine").has_value()) << "names are matched exactly";
}

TEST(Ease, KnownMidpoints) {
    struct Case { Ease ease; float t; float expected; };
    // The values follow from the usual formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // InExpo at 0.5 is 2^(10 * (0.5 - 1)) = 1/32, and OutBounce first touches 1 at 1/2.75, since
    // 7.5625 / 2.75^2 = 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(Ease, BackAndElasticOvershootButOthersStayInRange) {
    // Both start on the wrong side of their limits, so only a sampled overshoot can make the
    // checks below pass.
    float backMin = 1, elasticMax = 0;
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        backMin = std::min(backMin, Evaluate(Ease::InBack, t));
        elasticMax = std::max(elasticMax, Evaluate(Ease::OutElastic, t));
        for (const Ease plain : {Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce}) {
            EXPECT_GE(Evaluate(plain, t), -1e-5f);
            EXPECT_LE(Evaluate(plain, t), 1.0f + 1e-5f);
        }
    }
    EXPECT_LT(backMin, -0.05f);
    EXPECT_GT(elasticMax, 1.05f);
}

TEST(Ease, ShakeSwingsBothWaysAndDiesAway) {
    float high = 0, low = 0;
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        high = std::max(high, Evaluate(Ease::Shake, t));
        low = std::min(low, Evaluate(Ease::Shake, t));
    }
    EXPECT_GT(high, 0.75f);
    EXPECT_LT(low, -0.3f);
    // Near the end the swing must have faded, whichever side it is on, hence the absolute value.
    EXPECT_LT(std::abs(Evaluate(Ease::Shake, 0.95f)), 0.1f);
}
