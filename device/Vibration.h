#pragma once
// The kinds of haptic feedback the game asks for.
enum class Vibration : int {
    Selection = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Error = 6,
};
