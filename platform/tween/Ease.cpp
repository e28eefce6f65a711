/*
 * Turns linear progress into eased progress and translates curves to and from their names.
 * Evaluate clamps its input, then picks a formula from the helpers above it. An out curve is its
 * in curve mirrored, 1 - in(1 - t), and InOut joins the two halves. The name table is matched to
 * the enum purely by position.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
// InOut halves the curve's height, so the pull-back must be stronger to look the same: InBack dips
// to about -0.1, and this factor dips to about -0.2 before halving.
constexpr float kBackInOut = kBack * 1.525f;

// Four arcs of one parabola, each shifted to its own centre and lifted so that neighbours meet at
// 1. At t = 1/2.75 the first gives 7.5625 / 7.5625 = 1 and the second 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d;   return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d;  return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out curves run the in-curve over the first half and its mirror after.
template <typename F>
float InOut(float t, F in) {
    // With a quadratic in-curve, t = 0.25 gives 0.25 * 0.5 = 0.125 and t = 0.75 gives 1 - 0.125 =
    // 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

float InPower(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPower(float t, int power) { return 1.0f - std::pow(1.0f - t, static_cast<float>(power)); }

// The power alone would give 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f); }
// Needs t within -1..1, or the root is of a negative number; the clamp in Evaluate ensures it.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
float InElastic(float t) {
    // The formula gives about -0.0005 at t = 0, so both ends are returned as they are.
    if (t <= 0.0f || t >= 1.0f) return t;
    return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
}

// Three half-swings that die away linearly; a button nudged with it
// wobbles and comes to rest where it started.
float Shake(float t) { return std::sin(3.0f * kPi * t) * (1.0f - t); }

// Must keep the order of the Ease enum, since both lookups below cast between index and enum
// value.
constexpr std::array<std::string_view, 32> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack", "OutBack", "InOutBack",
    "InBounce", "OutBounce", "InOutBounce",
    "Shake",
};

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) t = 0.0f;
    if (t >= 1.0f) t = 1.0f;
    switch (ease) {
    case Ease::Linear:      return t;
    case Ease::InSine:      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:     return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:   return -(std::cos(kPi * t) - 1.0f) * 0.5f;
    case Ease::InQuad:      return InPower(t, 2);
    case Ease::OutQuad:     return OutPower(t, 2);
    case Ease::InOutQuad:   return InOut(t, [](float x) { return InPower(x, 2); });
    case Ease::InCubic:     return InPower(t, 3);
    case Ease::OutCubic:    return OutPower(t, 3);
    case Ease::InOutCubic:  return InOut(t, [](float x) { return InPower(x, 3); });
    case Ease::InQuart:     return InPower(t, 4);
    case Ease::OutQuart:    return OutPower(t, 4);
    case Ease::InOutQuart:  return InOut(t, [](float x) { return InPower(x, 4); });
    case Ease::InQuint:     return InPower(t, 5);
    case Ease::OutQuint:    return OutPower(t, 5);
    case Ease::InOutQuint:  return InOut(t, [](float x) { return InPower(x, 5); });
    case Ease::InExpo:      return InExpo(t);
    case Ease::OutExpo:     return 1.0f - InExpo(1.0f - t);
    case Ease::InOutExpo:   return InOut(t, InExpo);
    case Ease::InCirc:      return InCirc(t);
    case Ease::OutCirc:     return 1.0f - InCirc(1.0f - t);
    case Ease::InOutCirc:   return InOut(t, InCirc);
    case Ease::InElastic:   return InElastic(t);
    case Ease::OutElastic:  return 1.0f - InElastic(1.0f - t);
    case Ease::InOutElastic:return InOut(t, InElastic);
    case Ease::InBack:      return InBack(t);
    case Ease::OutBack:     return 1.0f - InBack(1.0f - t);
    case Ease::InOutBack:
        return InOut(t, [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; });
    // Here the out curve is the base and the in curve is its mirror, the reverse of the other
    // families.
    case Ease::InBounce:    return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:   return OutBounce(t);
    case Ease::InOutBounce: return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    case Ease::Shake:       return Shake(t);
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Ease>(i);
    return std::nullopt;
}

std::string_view EaseName(Ease ease) {
    const auto i = static_cast<size_t>(ease);
    // A negative value turns into a huge index, so this one test covers both ends of the range.
    return i < kNames.size() ? kNames[i] : std::string_view{};
}

}  // namespace engine
