#pragma once
// The value kinds a save-file tag can hold. A tag holds exactly one value of
// one kind; saving another kind under the same tag replaces both.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

using SaveBoolList = std::vector<bool>;

// The order of the alternatives is the type code written to disk: append
// new kinds at the end, never reorder.
using SaveValue = std::variant<bool, int32_t, int64_t, uint64_t, float, double, std::string, Vector3, SaveBoolList>;

}  // namespace engine
