#pragma once
// The fonts the UI ships with, from Debian's font packages: DejaVu Sans for
// every text (it covers the accented letters of all our languages) and
// Font Awesome behind the icon letters. Each is read on first use; a font
// that cannot be read gives nullptr, and LastError says why.
#include <string>

#include "platform/ui/Font.h"

namespace engine::ui {

enum class FontFace { Regular, Bold, Icons };

namespace FontLibrary {

inline constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kIconsPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

Font* Get(FontFace face);
const std::string& LastError();

}  // namespace FontLibrary

}  // namespace engine::ui
