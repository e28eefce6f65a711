/*
 * Checks text from the font files to the finished mesh: which glyphs a face has or borrows, how a
 * TextLayout breaks, aligns and sizes lines, how sprite tags become pictures, and what is drawn.
 * Most layout tests make a Label of font size 40 on a shared canvas, change its text, settings or
 * size, and ask for Layout() again, which reflects the values at that moment. LineTexts turns a
 * layout back into strings so that line breaks can be compared directly. Expected distances are
 * derived from the font's own measures, which are fractions of the font size, and not from fixed
 * pixel values.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/IconFont.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The characters of each line, in order (sprites as '#').
std::vector<std::u32string> LineTexts(const TextLayout& layout) {
    std::vector<std::u32string> lines(layout.Lines().size());
    for (const TextLayout::Item& item : layout.Items()) {
        char32_t c = U'#';
        if (item.glyph) {
            // An item keeps a glyph and not its character, so the character is found by comparing
            // addresses with the regular face's glyphs. This works for text in that face and for
            // characters below 0x300; others come out as '#', like sprites.
            for (char32_t probe = 32; probe < 0x300; ++probe)
                if (&FontLibrary::Get(FontFace::Regular)->GetGlyph(probe) == item.glyph) c = probe;
        }
        lines[item.line] += c;
    }
    return lines;
}

}  // namespace

class TextTest : public UiFixture {
protected:
    TextTest() : canvas(MakeCanvas()) {}

    Text& Label(std::string_view value, Vector2 size, TextAnchor alignment = TextAnchor::UpperLeft) {
        Text& t = CreateText(canvas.object, "Label", value, 40, Color(1.0f), size, alignment);
        return t;
    }

    CanvasParts canvas;
};

TEST_F(TextTest, ShippedFontsLoadFromTheDebianPackages) {
    ASSERT_NE(FontLibrary::Get(FontFace::Regular), nullptr) << FontLibrary::LastError();
    ASSERT_NE(FontLibrary::Get(FontFace::Bold), nullptr) << FontLibrary::LastError();
    ASSERT_NE(FontLibrary::Get(FontFace::Icons), nullptr) << FontLibrary::LastError();
    std::string error;
    // A failed load gives null and names the path in the error, so the message alone tells which
    // file was wanted.
    EXPECT_EQ(Font::Load("/nonexistent/font.ttf", error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos) << error;
}

TEST_F(TextTest, EveryLetterOfTheShippedLanguagesHasAGlyph) {
    const std::u32string letters = U"ÄÖÜäöüßÀÂÆÇÈÉÊËÎÏÔŒÙÛÜŸàâæçèéêëîïôœùûüÿÁÍÑÓÚáíñóú¿¡ÃÕãõÌÒìò€«»";
    for (const FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Display}) {
        Font& font = *FontLibrary::Get(face);
        for (const char32_t c : letters)
            EXPECT_TRUE(font.HasCharacter(c)) << font.Path() << " U+" << std::hex << static_cast<int>(c);
    }
}

// The display face has no Greek or Cyrillic; those characters come
// from the bold body face, glyph by glyph, within the same text.
TEST_F(TextTest, TheDisplayFaceBorrowsWhatItLacksFromTheBodyFace) {
    Font& display = *FontLibrary::Get(FontFace::Display);
    Font& body = *FontLibrary::Get(FontFace::Bold);
    ASSERT_EQ(display.Fallback(), &body);
    struct Case {
        char32_t character;
        bool own;
    };
    const Case cases[] = {{U'7', true}, {U'A', true}, {U'ß', true}, {U'€', true}, {U'Ω', false}, {U'Ж', false}};
    for (const Case c : cases) {
        SCOPED_TRACE(static_cast<int>(c.character));
        const Font::Glyph& glyph = display.GetGlyph(c.character);
        EXPECT_EQ(display.HasOwnCharacter(c.character), c.own);
        // Index 0 is a font's picture for a missing character, so it would mean that neither face
        // has this one.
        ASSERT_NE(glyph.index, 0u);
        EXPECT_EQ(glyph.source, c.own ? nullptr : &body);
        if (!c.own) {
            // A borrowed glyph keeps the index it has in the body face, so an index has meaning
            // only together with the glyph's source.
            EXPECT_EQ(glyph.index, body.GetGlyph(c.character).index);
            EXPECT_EQ(glyph.advance, body.GetGlyph(c.character).advance);
        }
        // Its picture is rendered from the face that holds it.
        const Font::AtlasGlyph& picture = display.GetAtlasGlyph(glyph);
        EXPECT_FALSE(picture.empty);
        if (!c.own) {
            // The same address, not just an equal picture: borrowed letters live in the body
            // face's atlas and are not rendered a second time for the display face.
            EXPECT_EQ(&picture, &body.GetAtlasGlyph(body.GetGlyph(c.character)));
        }
    }
    // Kerning pairs belong to one face: none across the two.
    EXPECT_EQ(display.Kerning(display.GetGlyph(U'A'), display.GetGlyph(U'Ω')), 0.0f);

    // One figure of the display face and one borrowed letter in the same text show that the choice
    // is made for each glyph, not for the whole label.
    Text& price = Label("9Ω", {600, 200});
    price.face = FontFace::Display;
    ASSERT_EQ(price.Layout().Items().size(), 2u);
    EXPECT_EQ(price.Layout().Items()[1].glyph->source, &body);
    EXPECT_GT(price.Layout().Items()[1].advance, 0.0f);
}

TEST_F(TextTest, IconLettersMapToFontAwesomePictures) {
    Font& icons = *FontLibrary::Get(FontFace::Icons);
    const std::string table = "abcdefghijkmnopqrstuvwxyzABDEFGHIJKMNOPQRST";
    // Equal sizes rule out extra entries in the map, and the loop rules out letters without a
    // picture. The table skips l, C, L and the capitals from U on.
    EXPECT_EQ(IconCharacterMap().size(), table.size());
    for (const char c : table) EXPECT_TRUE(icons.HasCharacter(static_cast<char32_t>(c))) << c;
    // Case matters: "a" and "A" are different icons.
    EXPECT_NE(icons.GetGlyph(U'a').index, icons.GetGlyph(U'A').index);
    EXPECT_FALSE(icons.HasCharacter(U'l')) << "letters outside the table show nothing";
}

TEST_F(TextTest, WrapsAtSpacesAndBreaksAtLineBreaks) {
    Text& text = Label("Level 3\n completed!", {1000, 400});
    // The space after the line break stays, because the break was written in the text. Only a
    // break made by wrapping swallows its space, as the check on wrapped lines below shows.
    EXPECT_EQ(LineTexts(text.Layout()), (std::vector<std::u32string>{U"Level 3", U" completed!"}));

    text.SetText("one two three four five six seven");
    // Two lines of 0.45 would hold only about 0.9 of the text's width on one line, so at least
    // three are needed.
    const float narrow = text.PreferredSize().x * 0.45f;
    text.GetRectTransform().sizeDelta.x = narrow;
    const TextLayout& layout = text.Layout();
    ASSERT_GE(layout.Lines().size(), 3u);
    for (const TextLayout::Line& line : layout.Lines()) EXPECT_LE(line.width, narrow + 0.01f);
    for (const std::u32string& line : LineTexts(layout))
        EXPECT_NE(line.front(), U' ') << "a wrapped line starts with its next word";

    text.SetText("Übermäßigkeitsbeschränkung");  // one word too long for a line breaks inside
    text.GetRectTransform().sizeDelta.x = 200;
    EXPECT_GT(text.Layout().Lines().size(), 1u);
    text.settings.wrap = false;
    EXPECT_EQ(text.Layout().Lines().size(), 1u);

    // A path too long for a line breaks after one of its folders.
    text.settings.wrap = true;
    text.SetText("/tmp/velmora-share/velmora.png");
    // At 0.8 of its full width the path cannot stay on one line, but everything up to the second
    // folder's slash fits. The slash stays at the end of the first line, and the file name is not
    // split.
    text.GetRectTransform().sizeDelta.x = text.PreferredSize().x * 0.8f;
    const std::vector<std::u32string> path = LineTexts(text.Layout());
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], U"/tmp/velmora-share/");
    EXPECT_EQ(path[1], U"velmora.png");
}

TEST_F(TextTest, APairsKerningMovesItsSecondLetterNotTheOneAfter) {
    Font& body = *FontLibrary::Get(FontFace::Regular);
    const Font::Glyph& t = body.GetGlyph(U'T');
    const Font::Glyph& o = body.GetGlyph(U'o');
    const float pair = body.Kerning(t, o);
    // Both values are needed for the test to mean anything: T and o must have kerning, and o and n
    // must have none, so that the second distance below is a plain advance.
    ASSERT_NE(pair, 0.0f) << "the body face kerns T and o";
    ASSERT_EQ(body.Kerning(o, body.GetGlyph(U'n')), 0.0f);
    Text& text = Label("Ton", {600, 200});
    const std::vector<TextLayout::Item>& items = text.Layout().Items();
    ASSERT_EQ(items.size(), 3u);
    const float size = text.Layout().FontSize();
    // The pair's value is added between T and o. If it were -0.1, o would come 4 units nearer at
    // size 40, and n would keep its usual distance from o.
    EXPECT_NEAR(items[1].pen.x - items[0].pen.x, (t.advance + pair) * size, 0.01f);
    EXPECT_NEAR(items[2].pen.x - items[1].pen.x, o.advance * size, 0.01f);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheRectangle) {
    Text& text = Label("100%", {600, 200});
    const Rect r = text.GetRectTransform().LocalRect();
    text.settings.alignment = TextAnchor::UpperLeft;
    // Lines are taken as copies here and below, because the alignment changes before the next
    // layout is asked for.
    const TextLayout::Line left = text.Layout().Lines()[0];
    EXPECT_NEAR(left.x, r.x, 1e-3f);
    text.settings.alignment = TextAnchor::MiddleRight;
    const TextLayout::Line right = text.Layout().Lines()[0];
    EXPECT_NEAR(right.x + right.width, r.x + r.width, 1e-3f);
    text.settings.alignment = TextAnchor::MiddleCenter;
    const TextLayout& centred = text.Layout();
    // The rectangle lies evenly about its pivot, so its middle is 0 in local coordinates.
    EXPECT_NEAR(centred.Lines()[0].x + centred.Lines()[0].width * 0.5f, 0.0f, 1e-3f);
    // The capitals sit evenly about the middle, in a face whose descender
    // is as deep as its capitals are tall as well as in the body face.
    for (const FontFace face : {FontFace::Regular, FontFace::Display}) {
        text.face = face;
        Font& font = *text.GetFont();
        const float baseline = text.Layout().Lines()[0].baseline;
        // Centring goes by the capitals alone, not by ascender and descender. With a cap height of
        // 0.7 the baseline would be at -14, and letters 28 tall would reach up to 14.
        EXPECT_NEAR(baseline + font.CapHeight() * 40 * 0.5f, 0.0f, 1e-3f) << font.Path();
    }
    text.face = FontFace::Regular;
}

TEST_F(TextTest, SpriteTagsBecomeInlinePictures) {
    auto coins = std::make_shared<SpriteAsset>();
    coins->Add("coin", Sprite::Whole(UiTexture::FromPixels(4, 2, std::vector<uint8_t>(32, 200))));
    Text& text = Label("125<sprite=0>", {800, 200});
    text.sprites = coins;
    const TextLayout& layout = text.Layout();
    // Three figures and one picture: the whole tag counts as a single item.
    ASSERT_EQ(layout.Items().size(), 4u);
    const TextLayout::Item& icon = layout.Items().back();
    EXPECT_EQ(icon.sprite, 0);
    // The picture is 4 x 2 pixels, so at a height of 40 it is 40 * 4 / 2 = 80 wide.
    EXPECT_NEAR(icon.advance, 80.0f, 1e-3f) << "as tall as the font size, as wide as its aspect says";
    EXPECT_GT(icon.pen.x, layout.Items()[2].pen.x);
    // Centred on the capitals, like a capital letter.
    const Rect box = layout.SpriteBox(icon, *coins);
    EXPECT_NEAR(box.y + box.height * 0.5f, icon.pen.y + text.GetFont()->CapHeight() * 40 * 0.5f, 1e-3f);

    // Room before the picture keeps it off the figure in front of it.
    coins->Set(0, "coin", Sprite::Whole(UiTexture::FromPixels(4, 2, std::vector<uint8_t>(32, 200))), 1.0f, 0.25f);
    // The space at the end gives a fifth item, whose position shows how far the picture pushes
    // what comes after it.
    text.SetText("125<sprite=0> ");
    const TextLayout& spaced = text.Layout();
    const TextLayout::Item& spacedIcon = spaced.Items()[3];
    // The room is a share of the font size: 0.25 * 40 = 10, added to the picture's 80. It moves
    // the picture to the right without making it narrower.
    EXPECT_NEAR(spacedIcon.advance, 90.0f, 1e-3f);
    EXPECT_NEAR(spaced.SpriteBox(spacedIcon, *coins).x, spacedIcon.pen.x + 10.0f, 1e-3f);
    EXPECT_NEAR(spaced.SpriteBox(spacedIcon, *coins).width, 80.0f, 1e-3f);
    EXPECT_NEAR(spaced.Items()[4].pen.x, spacedIcon.pen.x + 90.0f, 1e-3f) << "what follows moves on by the room too";

    text.SetText("+35<sprite name=\"coin\"> <sprite=7> <b>");
    const std::vector<std::u32string> lines = LineTexts(text.Layout());
    // The picture is found by its name here. The unknown one leaves nothing behind, so the spaces
    // on either side of it now stand together.
    EXPECT_EQ(lines[0], U"+35#  <b>") << "unknown pictures vanish; other markup stays text";
    text.settings.richText = false;
    text.SetText("<sprite=0>");
    // With rich text off the tag is ordinary text and gives one item for each of its ten
    // characters.
    EXPECT_EQ(text.Layout().Items().size(), 10u);
}

TEST_F(TextTest, AutoSizeShrinksALongTranslationIntoItsButton) {
    Text& text = Label("Benachrichtigungen aktivieren", {300, 60}, TextAnchor::MiddleCenter);
    // Without wrapping a second line is no way out, so shrinking is all that can make the text fit
    // the width of 300.
    text.settings.wrap = false;
    text.settings.autoSize = true;
    text.settings.minFontSize = 12;
    const TextLayout& layout = text.Layout();
    EXPECT_LT(layout.FontSize(), 40.0f);
    EXPECT_LE(layout.Size().x, 300.01f);
    text.SetText("OK");
    // The reduced size is not kept: each text starts from the label's own 40 again, and a short
    // one gets it in full.
    EXPECT_FLOAT_EQ(text.Layout().FontSize(), 40.0f);
}

TEST_F(TextTest, DrawingPutsGlyphsOfTheAtlasWhereTheLayoutSays) {
    Text& text = Label("Aé", {400, 100});
    UiMesh mesh;
    // The label's own rectangle is passed in, so the mesh and Layout() below use the same
    // coordinates and can be compared.
    text.Populate(mesh, GraphicContext{text.GetRectTransform().LocalRect(), 1.0f, Color(1.0f), 1.0f});
    // Four vertices for each of the two letters. Both come from one atlas, so a single batch is
    // enough.
    ASSERT_EQ(mesh.Vertices().size(), 8u);
    ASSERT_EQ(mesh.Batches().size(), 1u);
    const UiTexture* atlas = mesh.Batches()[0].texture;
    EXPECT_EQ(atlas->GetFormat(), UiTexture::Format::Sdf8);
    // The glyph picture holds the letter: some atlas pixels are inside its edge.
    int inside = 0;
    // In a distance field the value tells how far a pixel is from the outline, and those above the
    // middle value are inside the letter. An atlas left blank would give none.
    for (const uint8_t p : atlas->Pixels()) inside += p > 128;
    EXPECT_GT(inside, 50);
    const float penA = text.Layout().Items()[0].pen.x, penE = text.Layout().Items()[1].pen.x;
    // Vertex 0 belongs to the first letter and vertex 4 to the second, so the two checks fail if
    // the letters are drawn in swapped places.
    EXPECT_LT(mesh.Vertices()[0].position.x, penE);
    EXPECT_GT(mesh.Vertices()[4].position.x, penA);
}
