/*
 * Lays out text as positioned glyphs and inline pictures. Build turns the string into tokens once,
 * then breaks them into lines and places them, repeating those two steps at smaller font sizes
 * when auto-sizing is on and the result does not fit. Breaking and placing both measure through
 * Advance, so they agree on widths. They rely on the font, sprite set and font size that Build
 * stores in the object first.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <charconv>

#include "platform/ui/Utf8.h"

namespace engine::ui {

namespace {

// Slack in layout units, so that a rectangle sized to exactly its text does not wrap or shrink it
// over a rounding error.
constexpr float kFitTolerance = 0.01f;

// Reads a sprite tag at text[pos] ("<sprite=3>", "<sprite name="coin">" or
// "<sprite name=coin>"). Gives the length of the tag, or 0 if it is none.
size_t ReadSpriteTag(std::string_view text, size_t pos, const SpriteAsset* sprites, int& sprite) {
    // The caller has already checked that text[pos] is '<'. A result of 0 makes it treat that
    // character as ordinary text.
    const std::string_view rest = text.substr(pos);
    const size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    const std::string_view body = rest.substr(1, close - 1);
    sprite = -1;
    if (body.starts_with("sprite=")) {
        const std::string_view number = body.substr(7);
        int value = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole value must be a number: "<sprite=3x>" is not a tag and appears as written.
        if (error != std::errc() || end != number.data() + number.size()) return 0;
        sprite = value;
    } else if (body.starts_with("sprite name=")) {
        std::string_view name = body.substr(12);
        // Quotes come off only as a matching pair.
        if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
            name = name.substr(1, name.size() - 2);
        if (name.empty()) return 0;
        if (sprites)
            if (const auto index = sprites->IndexOf(name)) sprite = *index;
    } else {
        return 0;
    }
    // A tag for a picture the set lacks is still a tag: it shows nothing.
    if (!sprites || !sprites->At(sprite)) sprite = -2;
    // Counts the closing bracket: for "<sprite=3>" it is found at 9 and the length is 10.
    return close + 1;
}

}  // namespace

void TextLayout::Tokenize(std::string_view text, const SpriteAsset* sprites, bool richText) {
    tokens.clear();
    for (size_t pos = 0; pos < text.size();) {
        if (richText && text[pos] == '<') {
            int sprite = -1;
            if (const size_t length = ReadSpriteTag(text, pos, sprites, sprite)) {
                // A picture the set lacks comes back as -2, so its tag is consumed without leaving
                // a token.
                if (sprite >= 0) tokens.push_back({0, sprite});
                pos += length;
                continue;
            }
        }
        // Decoding moves pos past the character; the loop has no other step for plain text.
        const char32_t c = DecodeUtf8(text, pos);
        // Dropping the carriage return makes a CR LF pair count as one line break.
        if (c == U'\r') continue;
        tokens.push_back({c == U'\t' ? U' ' : c, -1});
    }
}

Rect TextLayout::SpriteBox(const Item& item, const SpriteAsset& sprites) const {
    const SpriteAsset::Entry* entry = sprites.At(item.sprite);
    if (!entry || !font) return {};
    const float height = entry->scale * fontSize;
    const float width = height * entry->sprite.Aspect();
    // Centred on the middle of the capitals, like a capital letter.
    const float middle = font->CapHeight() * 0.5f * fontSize;
    // The gap lies inside the item's advance. At font size 20, with a gap of 0.1 and a square
    // picture of scale 1, the box starts 2 after the pen and is 20 wide, matching an advance of
    // 22.
    const float left = item.pen.x + entry->spaceBefore * fontSize;
    return {left, item.pen.y + middle - height * 0.5f, width, height};
}

// previous is both input and output: it brings in the glyph to kern against and leaves holding
// this token's glyph, or null after a picture, so no kerning reaches across one. Start each line
// with null.
float TextLayout::Advance(const Token& token, const Font::Glyph*& previous, float* kerningBefore) const {
    if (kerningBefore) *kerningBefore = 0.0f;
    if (token.sprite >= 0) {
        previous = nullptr;
        const SpriteAsset::Entry* entry = spriteAsset ? spriteAsset->At(token.sprite) : nullptr;
        return entry ? (entry->spaceBefore + entry->scale * entry->sprite.Aspect()) * fontSize : 0.0f;
    }
    const Font::Glyph& glyph = font->GetGlyph(token.character);
    // The pair's kerning moves this glyph itself, not the one after it.
    const float kerning = previous ? font->Kerning(*previous, glyph) : 0.0f;
    if (kerningBefore) *kerningBefore = kerning * fontSize;
    previous = &glyph;
    return (glyph.advance + kerning) * fontSize;
}

// Fills ranges with half-open token spans, one per line. The newline or space at which a line
// breaks belongs to neither neighbour.
void TextLayout::BreakLines(float maxWidth, bool wrap) {
    ranges.clear();
    const size_t n = tokens.size();
    size_t start = 0;
    // Running once more at start == n gives text that ends in a newline its empty last line: "a\n"
    // yields (0,1) and (2,2).
    while (start <= n) {
        const Font::Glyph* previous = nullptr;
        float x = 0;
        // The value n means none seen yet; it fails the tests below because end is still less than
        // n there.
        size_t lastSpace = n;
        size_t lastSlash = n;  // a path too long for a line breaks after a folder
        size_t end = start, next = n + 1;
        for (; end < n; ++end) {
            const Token& token = tokens[end];
            if (token.sprite < 0 && token.character == U'\n') {
                next = end + 1;
                break;
            }
            const bool space = token.sprite < 0 && token.character == U' ';
            const float advance = Advance(token, previous);
            // A space never forces a break and may hang over the edge. Requiring end > start lets
            // each line take at least one token, so the loop moves on even at zero width.
            if (wrap && end > start && !space && x + advance > maxWidth + kFitTolerance) {
                // With room for four equal letters, "ab cd" overflows at d; the line becomes (0,2)
                // and the next starts at 3. A space that opens the line is not used, as it would
                // leave the line empty.
                if (lastSpace < end && lastSpace > start) {
                    next = lastSpace + 1;
                    end = lastSpace;
                } else if (lastSlash + 1 < end && lastSlash >= start) {
                    // Unlike a space, the slash stays at the end of the upper line.
                    next = end = lastSlash + 1;
                } else {
                    next = end;  // a word longer than the line breaks inside
                }
                break;
            }
            if (space) lastSpace = end;
            if (token.sprite < 0 && token.character == U'/') lastSlash = end;
            x += advance;
        }
        if (end == n) next = n + 1;
        ranges.emplace_back(start, end);
        start = next;
    }
}

void TextLayout::Place(const TextSettings& settings, const Rect& rect) {
    items.clear();
    lines.clear();
    const float lineAdvance = font->LineHeight() * fontSize * settings.lineSpacing;
    const float ascent = font->Ascender() * fontSize, descent = font->Descender() * fontSize;
    // Empty text still has one empty range, but it counts as no lines and gives a size of zero.
    const size_t lineCount = tokens.empty() ? 0 : ranges.size();
    // With ascent 16, descent -4 and a line advance of 24, three lines take 20 + 48 = 68.
    const float blockHeight =
        lineCount == 0 ? 0.0f : ascent - descent + lineAdvance * static_cast<float>(lineCount - 1);
    const Vector2 align = AnchorFraction(settings.alignment);
    // In a rectangle 100 high, that block of 68 starts at the top edge when top-aligned and 32
    // below it when bottom-aligned.
    float top = rect.y + rect.height - (rect.height - blockHeight) * (1.0f - align.y);
    // Centred text puts the middle of its capitals on the middle of the
    // rectangle: a face with a deep descender would otherwise ride high.
    if (align.y == 0.5f) top += (font->Ascender() + font->Descender() - font->CapHeight()) * 0.5f * fontSize;
    float widest = 0;
    for (size_t l = 0; l < lineCount; ++l) {
        const auto [first, last] = ranges[l];
        const size_t lineStart = items.size();
        const Font::Glyph* previous = nullptr;
        float x = 0, width = 0;
        for (size_t t = first; t < last; ++t) {
            const Token& token = tokens[t];
            float kerning = 0.0f;
            const float advance = Advance(token, previous, &kerning);
            Item item;
            item.sprite = token.sprite;
            // Advance has just set previous to this token's own glyph.
            item.glyph = token.sprite >= 0 ? nullptr : previous;
            // The advance already contains the kerning, so only the pen is shifted here and x must
            // not be.
            item.pen = {x + kerning, 0};
            item.advance = advance;
            item.line = static_cast<int>(l);
            items.push_back(item);
            x += advance;
            // Trailing spaces do not push the line off its alignment.
            if (token.sprite >= 0 || token.character != U' ') width = x;
        }
        Line line;
        line.width = width;
        line.x = rect.x + (rect.width - width) * align.x;
        line.baseline = top - ascent - lineAdvance * static_cast<float>(l);
        // Pens are relative to the line until its width, and so its aligned start, is known.
        for (size_t i = lineStart; i < items.size(); ++i) items[i].pen += Vector2(line.x, line.baseline);
        lines.push_back(line);
        widest = std::max(widest, width);
    }
    size = {widest, blockHeight};
}

void TextLayout::Build(std::string_view text, Font& f, const SpriteAsset* sprites, const TextSettings& settings,
                       const Rect& rect) {
    // The pointer is kept after Build returns, and SpriteBox reads it, so the font must outlive
    // the layout's use.
    font = &f;
    spriteAsset = sprites;
    // Labels that count (score, coins, timers) grow a character now and
    // then in play: room for a line's worth at the first build keeps those
    // frames from allocating.
    if (tokens.capacity() == 0) {
        const size_t room = std::max<size_t>(kFirstRoom, text.size());
        tokens.reserve(room);
        items.reserve(room);
        ranges.reserve(4);
        lines.reserve(4);
    }
    // Tokens do not depend on the font size, so they are made once, outside the loop.
    Tokenize(text, sprites, settings.richText);
    fontSize = std::max(0.0f, settings.fontSize);
    for (;;) {
        // Lines are broken afresh at each size, since smaller text fits more on a line.
        BreakLines(rect.width, settings.wrap);
        Place(settings, rect);
        const bool fits = size.x <= rect.width + kFitTolerance && size.y <= rect.height + kFitTolerance;
        if (!settings.autoSize || fits || fontSize <= settings.minFontSize) break;
        // From 40 the tries are 36.8, then about 33.9, and so on. The last is exactly minFontSize,
        // which is kept even if the text still overflows.
        fontSize = std::max(settings.minFontSize, fontSize * 0.92f);
    }
}

}  // namespace engine::ui
