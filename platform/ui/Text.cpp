/*
 * Turns a string into quads: a cached TextLayout places the glyphs and pictures, which are then
 * added to the canvas mesh. Layout and Populate both go through Rebuild, which compares the
 * current inputs with those of the last build, so settings and face can be changed directly. The
 * string itself is tracked by a revision number, which spares comparing it on each call.
 */
#include "platform/ui/Text.h"

namespace engine::ui {

void Text::SetText(std::string_view value) {
    if (value == text) return;
    text.assign(value);
    ++revision;
}

void Text::Rebuild(const Rect& rect) {
    const SpriteAsset& set = Sprites();
    if (builtRevision == revision && builtSettings == settings && builtRect == rect && builtFace == face &&
        builtSpriteCount == set.Count())
        return;
    Font* font = GetFont();
    // Without a font the built values stay as they were, so the next call tries again.
    if (!font) return;
    layout.Build(text, *font, &set, settings, rect);
    builtRevision = revision;
    builtSettings = settings;
    builtRect = rect;
    builtFace = face;
    builtSpriteCount = set.Count();
}

const TextLayout& Text::Layout() {
    Rebuild(GetRectTransform().LocalRect());
    return layout;
}

Vector2 Text::PreferredSize() {
    Font* font = GetFont();
    if (!font) return Vector2(0.0f);
    // Unwrapped, in an unbounded box: the natural size of the text.
    TextLayout natural;
    // Changes a copy, so the label's own settings and cached layout stay as they are. The result
    // is for the full fontSize, before any shrinking by autoSize.
    TextSettings unbounded = settings;
    unbounded.wrap = false;
    unbounded.autoSize = false;
    natural.Build(text, *font, &Sprites(), unbounded, Rect{0, 0, 1e6f, 1e6f});
    return natural.Size();
}

void Text::Populate(UiMesh& mesh, const GraphicContext& context) {
    Rebuild(context.rect);
    Font* font = GetFont();
    if (!font || layout.Items().empty()) return;
    const Color c = FinalColor(context);
    if (c.a <= 0.0f) return;
    const float size = layout.FontSize();
    mesh.SetTexture(font->Atlas().get());
    // Glyphs go in one pass and pictures in a second, so the glyphs share the atlas texture and
    // one batch however the two are mixed.
    for (const TextLayout::Item& item : layout.Items()) {
        // What is skipped here still keeps its room, as the pens are already set.
        if (!item.glyph || item.glyph->index == 0) continue;
        const Font::AtlasGlyph& g = font->GetAtlasGlyph(*item.glyph);
        if (g.empty) continue;
        const Rect quad{item.pen.x + g.left * size, item.pen.y + g.bottom * size, g.width * size, g.height * size};
        // Atlas coordinates are pixels (see GlyphAtlas).
        mesh.AddQuad(quad, c, static_cast<float>(g.x), static_cast<float>(g.y), static_cast<float>(g.x + g.w),
                     static_cast<float>(g.y + g.h));
    }
    const SpriteAsset& set = Sprites();
    for (const TextLayout::Item& item : layout.Items()) {
        if (item.sprite < 0) continue;
        const SpriteAsset::Entry* entry = set.At(item.sprite);
        if (!entry) continue;
        // Inline pictures keep their own colours; only the fade reaches them.
        mesh.SetTexture(entry->sprite.texture.get());
        const Sprite& s = entry->sprite;
        mesh.AddQuad(layout.SpriteBox(item, set), Color(1.0f, 1.0f, 1.0f, c.a), s.u0, s.v0, s.u1, s.v1);
    }
}

}  // namespace engine::ui
