/*
 * Keeps one lazily loaded font per FontFace in static slots, which own the fonts; callers get
 * plain pointers. Get loads a face at its first request and remembers the attempt even if it
 * failed. The loads share one error string, so a later failure replaces an earlier one.
 */
#include "platform/ui/FontLibrary.h"

#include <array>
#include <memory>

#include "platform/render/Renderer.h"
#include "platform/ui/IconFont.h"

namespace engine::ui::FontLibrary {

namespace {

struct Slot {
    std::unique_ptr<Font> font;
    bool tried = false;
};

// Indexed by the value of FontFace, so the size must match its number of faces.
std::array<Slot, 4>& Slots() {
    static std::array<Slot, 4> slots;
    return slots;
}

std::string& Error() {
    static std::string error;
    return error;
}

}  // namespace

Font* Get(FontFace face) {
    Slot& slot = Slots()[static_cast<size_t>(face)];
    if (!slot.tried) {
        // A missing font is reported once, not on every frame that draws text.
        slot.tried = true;
        switch (face) {
            case FontFace::Regular: slot.font = Font::Load(kRegularPath, Error()); break;
            case FontFace::Bold: slot.font = Font::Load(kBoldPath, Error()); break;
            case FontFace::Display:
                slot.font = Font::Load(kDisplayPath, Error());
                // Bold comes before Display in the array, and elements are destroyed in reverse
                // order, so the fallback outlives the font that uses it.
                if (slot.font) slot.font->SetFallback(Get(FontFace::Bold));
                break;
            case FontFace::Icons: slot.font = Font::Load(kIconsPath, Error(), IconCharacterMap()); break;
        }
    }
    // Without the display face the body's bold one shows the same texts.
    if (!slot.font && face == FontFace::Display) return Get(FontFace::Bold);
    return slot.font.get();
}

const std::string& LastError() { return Error(); }

void PreparePictures(FontFace face, std::u32string_view characters) {
    const Renderer* renderer = Renderer::Current();
    Font* font = Get(face);
    // The font has been loaded by this point even when nothing is drawn; only the rendering is
    // skipped.
    if (!renderer || !renderer->Draws() || !font) return;
    for (const char32_t c : characters) font->GetAtlasGlyph(font->GetGlyph(c));
}

}  // namespace engine::ui::FontLibrary
