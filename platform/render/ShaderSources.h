#pragma once
// The text of a file of platform/render/shaders, embedded at build time;
// empty for a name that is not there.
#include <string_view>

namespace engine {

std::string_view ShaderSource(std::string_view fileName);

}  // namespace engine
