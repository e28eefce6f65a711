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
    const UiTexture& atlas = *font->Atlas();
    mesh.SetTexture(&atlas);
    // Glyphs new to the atlas go in first: the atlas may grow taller on the
    // way, and every quad must use its final height.
    for (const TextLayout::Item& item : layout.Items())
        if (item.glyph && item.glyph->index != 0) font->GetAtlasGlyph(*item.glyph);
    for (const TextLayout::Item& item : layout.Items()) {
        if (!item.glyph || item.glyph->index == 0) continue;
        const Font::AtlasGlyph& g = font->GetAtlasGlyph(*item.glyph);
        if (g.empty) continue;
        const Rect quad{item.pen.x + g.left * size, item.pen.y + g.bottom * size, g.width * size, g.height * size};
        const float w = static_cast<float>(atlas.Width()), h = static_cast<float>(atlas.Height());
        mesh.AddQuad(quad, c, g.x / w, g.y / h, (g.x + g.w) / w, (g.y + g.h) / h);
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
