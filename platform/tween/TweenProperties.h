#pragma once
// How each kind of tween reads its start and writes its value.
#include "platform/tween/TweenRecord.h"

namespace engine {

// Reads the start value of a "to" tween from its target (values and timers
// keep what they were given).
void CaptureStart(TweenRecord& record);
// Writes the value at eased ratio (0 = start, 1 = target) to the target or
// the setter.
void ApplyEased(TweenRecord& record, float eased);

}  // namespace engine
