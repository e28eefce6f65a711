#pragma once
// The fonts the UI ships with, from Debian's font packages: DejaVu Sans for
// body text (it covers the accented letters of all our languages), League
// Spartan as the display face of the name and the big numbers, and Font
// Awesome behind the icon letters. A character the display face lacks is
// drawn from DejaVu Sans Bold instead. Each is read on first use; a font
// that cannot be read gives nullptr (the display face: the bold body face),
// and LastError says why.
#include <string>
#include <string_view>

#include "platform/ui/Font.h"

namespace engine::ui {

// Regular and Bold are the body faces; Display is for the few texts meant
// to be looked at rather than read: titles and big numbers.
enum class FontFace { Regular, Bold, Display, Icons };

namespace FontLibrary {

inline constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kDisplayPath = "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-ExtraBold.otf";
inline constexpr const char* kIconsPath = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

Font* Get(FontFace face);
const std::string& LastError();

// Renders the pictures of characters that texts in this face will show
// later (a score counting up), so that meeting them mid-run renders and
// allocates nothing. Only where frames are drawn: a headless run never
// needs the pictures.
void PreparePictures(FontFace face, std::u32string_view characters);

}  // namespace FontLibrary

}  // namespace engine::ui
