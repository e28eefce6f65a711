#pragma once
// For the scripted driver's "click NAME": finds the active, interactable
// button of that object name on a canvas that takes input, checks that a
// tap on its centre would reach it (nothing on top of it), and gives that
// centre in screen pixels. On failure, why says what stood in the way.
#include <optional>
#include <string>

#include "platform/core/Math.h"

namespace engine::ui {

std::optional<Vector2> LocateButton(const std::string& name, std::string& why);

}  // namespace engine::ui
