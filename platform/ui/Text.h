#pragma once
// A label: UTF-8 text in one of the shipped fonts, with size, colour,
// alignment, wrapping and line breaks, inline sprite tags, and the icon
// font for icon captions. The layout is worked out again only when the
// text, its settings or its rectangle change.
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/TextLayout.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }  // labels let touches through to what they sit on

    FontFace face = FontFace::Regular;
    TextSettings settings;
    std::shared_ptr<SpriteAsset> sprites;  // nullptr: the default set

    void SetText(std::string_view value);
    const std::string& GetText() const { return text; }

    float GetFontSize() const { return settings.fontSize; }
    void SetFontSize(float size) { settings.fontSize = size; }

    // The font in use, or nullptr when it cannot be read (the label then shows nothing).
    Font* GetFont() const { return FontLibrary::Get(face); }
    // The layout for the current rectangle.
    const TextLayout& Layout();
    // The size the text takes up, for sizing a rectangle to its text.
    Vector2 PreferredSize();

    void Populate(UiMesh& mesh, const GraphicContext& context) override;

private:
    const SpriteAsset& Sprites() const { return sprites ? *sprites : *SpriteAsset::Default(); }
    void Rebuild(const Rect& rect);

    std::string text;
    TextLayout layout;
    // What the cached layout was built from.
    uint64_t revision = 1, builtRevision = 0;
    TextSettings builtSettings;
    Rect builtRect;
    FontFace builtFace = FontFace::Regular;
    size_t builtSpriteCount = 0;
};

}  // namespace engine::ui
