#pragma once
// The standard Penner easing curves.
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Swings out most of the way, back past the start and
    // settles where it began: a tween with this curve ends at its start value.
    Shake,
};

// Maps t in 0..1 to the eased progress; back and elastic overshoot.
// Every curve but Shake runs from 0 at t = 0 to 1 at t = 1.
float Evaluate(Ease ease, float t);
// "InOutSine", "OutBack", ...; empty when the name is unknown.
std::optional<Ease> EaseFromName(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
