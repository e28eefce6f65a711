#pragma once
// A TrueType font read with FreeType. Layout asks only for metrics, which
// need no GPU; glyph pictures are rendered on first use as signed distance
// fields into one atlas texture, so one rendering serves every text size.
//
// All metrics are for a font size of 1 canvas unit: multiply by the size.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/UiTexture.h"

namespace engine::ui {

class Font {
public:
    struct Glyph {
        uint32_t index = 0;  // the face's glyph index; 0 when the font lacks the character
        float advance = 0;
        // The font whose face holds the glyph: nullptr for this one, the
        // fallback for a character this font lacks.
        Font* source = nullptr;
    };
    // Where a glyph's picture is in the atlas (pixels, since the atlas can
    // grow), and the quad it covers relative to the pen on the baseline (y up).
    struct AtlasGlyph {
        int x = 0, y = 0, w = 0, h = 0;
        float left = 0, bottom = 0, width = 0, height = 0;
        bool empty = true;  // a space: nothing to draw
    };

    // Characters drawn through another code point: an icon font shows a
    // picture for a plain letter this way.
    using CharacterMap = std::unordered_map<char32_t, char32_t>;

    static std::unique_ptr<Font> Load(const std::string& path, std::string& error, CharacterMap characterMap = {});
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& Path() const { return path; }
    float Ascender() const { return ascender; }
    float Descender() const { return descender; }  // negative: below the baseline
    float LineHeight() const { return lineHeight; }
    // Height of the capitals and figures above the baseline: what the eye
    // takes for the middle of a line is half of it.
    float CapHeight() const { return capHeight; }

    // A character this font lacks is drawn from the fallback, glyph by
    // glyph, so a display face with fewer letters never leaves a gap. Set
    // before the first glyph is asked for; the fallback must outlive this font.
    void SetFallback(Font* font) { fallback = font; }
    Font* Fallback() const { return fallback; }

    const Glyph& GetGlyph(char32_t character);
    // True when this font or its fallback can show the character.
    bool HasCharacter(char32_t character) { return GetGlyph(character).index != 0; }
    // True when this font's own face holds it.
    bool HasOwnCharacter(char32_t character) {
        const Glyph& glyph = GetGlyph(character);
        return glyph.index != 0 && !glyph.source;
    }
    float Kerning(const Glyph& left, const Glyph& right);
    // Renders the glyph into the atlas if it is not there yet.
    const AtlasGlyph& GetAtlasGlyph(const Glyph& glyph);
    // Whether the character's picture is in the atlas already (from this
    // font or from its fallback).
    bool HasPicture(char32_t character);

    // The distance-field atlas shared by all fonts (GlyphAtlas).
    const std::shared_ptr<UiTexture>& Atlas() const;
    // Pixels of the atlas per unit of distance: the edge is soft over this.
    static constexpr int kSpreadPixels = 6;
    static constexpr int kRenderPixelSize = 48;

private:
    struct Library;
    explicit Font(std::string path);
    static Glyph Own(const Glyph& glyph);

    std::string path;
    std::unique_ptr<Library> library;
    CharacterMap characterMap;
    Font* fallback = nullptr;
    float ascender = 0, descender = 0, lineHeight = 0, capHeight = 0;
    bool kerning = false;
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<uint32_t, AtlasGlyph> atlasGlyphs;
};

}  // namespace engine::ui
