#pragma once
// Lays out a UTF-8 text in a rectangle: splits it into lines at line
// breaks and, when wrapping, at spaces (or inside a word too long for a
// line), and aligns the lines. "<sprite=N>" and "<sprite name="x">" tags
// become inline pictures. Works on metrics only, so it runs without a GPU.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ui/Font.h"
#include "platform/ui/SpriteAsset.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

struct TextSettings {
    float fontSize = 36.0f;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;  // multiplier of the font's line height
    bool richText = true;      // sprite tags are read; otherwise shown as they are
    // Shrinks the size (not below minFontSize) until the text fits the rectangle.
    bool autoSize = false;
    float minFontSize = 10.0f;
    bool operator==(const TextSettings&) const = default;
};

class TextLayout {
public:
    struct Item {
        const Font::Glyph* glyph = nullptr;  // a character, or
        int sprite = -1;                     // an inline picture
        Vector2 pen{0.0f};                   // on the baseline, in the rectangle's space
        float advance = 0;
        int line = 0;
    };
    struct Line {
        float x = 0, baseline = 0, width = 0;
    };

    void Build(std::string_view text, Font& font, const SpriteAsset* sprites, const TextSettings& settings,
               const Rect& rect);

    const std::vector<Item>& Items() const { return items; }
    const std::vector<Line>& Lines() const { return lines; }
    float FontSize() const { return fontSize; }  // after autoSize
    // The width of the longest line and the height of the block of lines.
    Vector2 Size() const { return size; }
    // A picture's box for an item that is a sprite.
    Rect SpriteBox(const Item& item, const SpriteAsset& sprites) const;

private:
    static constexpr size_t kFirstRoom = 32;  // characters

    struct Token {
        char32_t character = 0;
        int sprite = -1;
    };
    void Tokenize(std::string_view text, const SpriteAsset* sprites, bool richText);
    float Advance(const Token& token, const Font::Glyph*& previous, float* kerningBefore = nullptr) const;
    void BreakLines(float maxWidth, bool wrap);
    void Place(const TextSettings& settings, const Rect& rect);

    Font* font = nullptr;
    const SpriteAsset* spriteAsset = nullptr;
    float fontSize = 0;
    std::vector<Token> tokens;
    std::vector<std::pair<size_t, size_t>> ranges;  // token range of each line
    std::vector<Item> items;
    std::vector<Line> lines;
    Vector2 size{0.0f};
};

}  // namespace engine::ui
