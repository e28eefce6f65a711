/*
 * Loads one face and answers for its metrics and pictures, caching both on first request. GetGlyph
 * maps a character to a glyph index and advance, asking the fallback when this face lacks it;
 * Kerning and GetAtlasGlyph then take that glyph and pass it on to the font named in its source.
 * This matters because an index means something only within its own face. Metrics are read
 * unscaled and divided by the units per em, while pictures are rendered at kRenderPixelSize and
 * divided by that.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include FT_TRUETYPE_TABLES_H

#include <cstdlib>

#include "platform/ui/GlyphAtlas.h"

namespace engine::ui {

namespace {

// In font units: the face's own figure when it states one, else the height
// of its "H". A face without letters (the icons) has no capitals to centre
// on: its pictures are drawn to sit between its ascender and descender, so
// its "capitals" span that whole height.
float MeasureCapHeight(FT_Face face) {
    const FT_UInt h = FT_Get_Char_Index(face, 'H');
    // The descender is negative, so half of this sum is the midpoint between the two: 800 and -200
    // give 600, and 300 lies midway.
    if (h == 0) return static_cast<float>(face->ascender + face->descender);
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // FreeType marks an absent OS/2 table with version 0xFFFF, and a table may leave the capital
    // height at 0; both cases fall through to measuring the "H".
    if (os2 && os2->version != 0xFFFF && os2->sCapHeight > 0) return static_cast<float>(os2->sCapHeight);
    if (FT_Load_Glyph(face, h, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0 && face->glyph->metrics.height > 0)
        return static_cast<float>(face->glyph->metrics.height);
    return static_cast<float>(face->ascender) * 0.7f;
}

}  // namespace

// The face goes before the library it was opened from, since FT_Done_FreeType discards the
// library's remaining faces too. The null checks let a Load that failed halfway clean up through
// this same destructor.
struct Font::Library {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Library() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

Font::Font(std::string path) : path(std::move(path)), library(std::make_unique<Library>()) {}

// Defined here because unique_ptr can destroy Library only where the type is complete.
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error, CharacterMap characterMap) {
    std::unique_ptr<Font> font(new Font(path));
    Library& lib = *font->library;
    if (FT_Init_FreeType(&lib.library) != 0) {
        error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Face(lib.library, path.c_str(), 0, &lib.face) != 0) {
        error = "cannot read the font " + path + " (is its Debian package installed?)";
        return nullptr;
    }
    FT_Int spread = kSpreadPixels;
    // The spread has to be set before any glyph is rendered, as it decides how far the distance
    // field reaches beyond the outline.
    FT_Property_Set(lib.library, "sdf", "spread", &spread);
    if (FT_Set_Pixel_Sizes(lib.face, 0, kRenderPixelSize) != 0) {
        error = "the font " + path + " has no scalable outlines";
        return nullptr;
    }
    const FT_Face face = lib.face;
    // With 2048 units per em, an ascender of 1536 becomes 0.75, to be multiplied by the text size.
    const float perUnit = 1.0f / static_cast<float>(face->units_per_EM);
    font->ascender = static_cast<float>(face->ascender) * perUnit;
    font->descender = static_cast<float>(face->descender) * perUnit;
    font->lineHeight = static_cast<float>(face->height) * perUnit;
    font->capHeight = MeasureCapHeight(face) * perUnit;
    font->kerning = FT_HAS_KERNING(face);
    font->characterMap = std::move(characterMap);
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t character) {
    // The returned reference stays valid as the cache grows, because unordered_map does not move
    // its elements when it rehashes.
    if (const auto found = glyphs.find(character); found != glyphs.end()) return found->second;
    const auto mapped = characterMap.find(character);
    const char32_t codepoint = mapped != characterMap.end() ? mapped->second : character;
    const FT_Face face = library->face;
    Glyph glyph;
    glyph.index = FT_Get_Char_Index(face, codepoint);
    if (glyph.index != 0 && FT_Load_Glyph(face, glyph.index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
        glyph.advance = static_cast<float>(face->glyph->advance.x) / static_cast<float>(face->units_per_EM);
    if (glyph.index == 0 && fallback) {
        // The fallback gets the original character, not the mapped code point, since the character
        // map belongs to this face. If the fallback found the glyph in a fallback of its own, that
        // deeper source is kept.
        glyph = fallback->GetGlyph(character);
        if (!glyph.source) glyph.source = fallback;
    }
    return glyphs.emplace(character, glyph).first->second;
}

float Font::Kerning(const Glyph& left, const Glyph& right) {
    // Pairs are kerned within one face only.
    if (left.source != right.source) return 0.0f;
    // Both glyphs share another source here, so that font does the lookup, with source cleared to
    // mark them as its own.
    if (left.source && left.source != this) return left.source->Kerning(Own(left), Own(right));
    if (!kerning || left.index == 0 || right.index == 0) return 0.0f;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(library->face, left.index, right.index, FT_KERNING_UNSCALED, &delta) != 0) return 0.0f;
    return static_cast<float>(delta.x) / static_cast<float>(library->face->units_per_EM);
}

// The glyph as its source font knows it.
Font::Glyph Font::Own(const Glyph& glyph) {
    Glyph own = glyph;
    own.source = nullptr;
    return own;
}

const std::shared_ptr<UiTexture>& Font::Atlas() const { return GlyphAtlas::Shared().Texture(); }

bool Font::HasPicture(char32_t character) {
    const Glyph& glyph = GetGlyph(character);
    // Pictures are cached by the font that holds the glyph, so the index must be looked up there.
    const Font& owner = glyph.source && glyph.source != this ? *glyph.source : *this;
    return owner.atlasGlyphs.contains(glyph.index);
}

const Font::AtlasGlyph& Font::GetAtlasGlyph(const Glyph& glyph) {
    if (glyph.source && glyph.source != this) return glyph.source->GetAtlasGlyph(Own(glyph));
    if (const auto found = atlasGlyphs.find(glyph.index); found != atlasGlyphs.end()) return found->second;
    AtlasGlyph entry;
    const FT_Face face = library->face;
    if (glyph.index != 0 && FT_Load_Glyph(face, glyph.index, FT_LOAD_DEFAULT) == 0 &&
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) == 0) {
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        int x = 0, y = 0;
        // A glyph without pixels, such as a space, takes no room and keeps the default empty
        // entry.
        if (w > 0 && h > 0 && GlyphAtlas::Shared().Place(w, h, x, y)) {
            Atlas()->WriteRegion(x, y, w, h, bitmap.buffer, static_cast<size_t>(std::abs(bitmap.pitch)));
            const float scale = 1.0f / static_cast<float>(kRenderPixelSize);
            entry.left = static_cast<float>(face->glyph->bitmap_left) * scale;
            // bitmap_top is the height of the top row above the baseline, so subtracting the rows
            // gives the lower edge: 36 - 48 = -12 pixels, or -0.25 units.
            entry.bottom = static_cast<float>(face->glyph->bitmap_top - h) * scale;
            entry.width = static_cast<float>(w) * scale;
            entry.height = static_cast<float>(h) * scale;
            entry.x = x;
            entry.y = y;
            entry.w = w;
            entry.h = h;
            entry.empty = false;
        }
    }
    // Empty entries are stored too, so a glyph that gave no picture is not rendered again at each
    // request.
    return atlasGlyphs.emplace(glyph.index, entry).first->second;
}

}  // namespace engine::ui
