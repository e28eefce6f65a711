#pragma once
// The menus' icon font: button and message icons are written as one plain
// letter each ("a" achievements, "A" play, "k" gift, ...), and this table
// says which Font Awesome picture each letter shows. Letters not in the
// table show nothing.
#include "platform/ui/Font.h"

namespace engine::ui {

// Letter to Font Awesome 4.7 code point.
const Font::CharacterMap& IconCharacterMap();

}  // namespace engine::ui
