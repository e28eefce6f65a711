#pragma once
// Text for the service's HTML pages. Everything a player wrote (names) goes
// through Escape, so markup in a name shows as the characters typed.
#include <string>
#include <string_view>

namespace velmora::server {

std::string Escape(std::string_view text);
std::string PageHead(std::string_view title);
std::string PageFoot();

}  // namespace velmora::server
