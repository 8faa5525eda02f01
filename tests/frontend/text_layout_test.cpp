// Text layout with the game's TrueType font: what every label's placement and wrapping rests on.
#include <gtest/gtest.h>

#include <memory>

#include "frontend/font.h"

namespace hm::frontend {
namespace {

class TextLayoutTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        font_ = Font::Load(HAULMARK_DEFAULT_FONT, &error).release();
        ASSERT_NE(font_, nullptr) << error;
    }
    static void TearDownTestSuite() { delete font_; }
    static std::u32string LineText(const TextLine& l) {
        std::u32string s;
        for (const PlacedGlyph& g : l.glyphs) s.push_back(g.codepoint);
        return s;
    }
    static Font* font_;
};
Font* TextLayoutTest::font_ = nullptr;

TEST_F(TextLayoutTest, AdvancesScaleExactlyWithSize) {
    float w36 = font_->Measure("CASH 2,000", 36).x;
    EXPECT_GT(w36, 0);
    EXPECT_NEAR(font_->Measure("CASH 2,000", 72).x, 2 * w36, 1e-3f);
    EXPECT_NEAR(font_->LineHeight(72), 2 * font_->LineHeight(36), 1e-3f);
}

TEST_F(TextLayoutTest, WrapsBetweenWordsAndNeverOverflows) {
    const char* text = "Park the tanker inside the station and fill the trailer before the time runs out";
    float width = font_->Measure("Park the tanker inside", 30).x + 1;
    TextLayout l = font_->Layout(text, 30, width);
    ASSERT_GE(l.lines.size(), 3u);
    EXPECT_EQ(LineText(l.lines[0]), U"Park the tanker inside");
    for (const TextLine& line : l.lines) {
        EXPECT_LE(line.width, width);
        ASSERT_FALSE(line.glyphs.empty());
        EXPECT_NE(line.glyphs.front().codepoint, U' ');  // the breaking space is dropped
        EXPECT_EQ(line.glyphs.front().x, 0);
    }
    EXPECT_NEAR(l.Height(), l.lineHeight * l.lines.size(), 1e-4f);
}

TEST_F(TextLayoutTest, NeverBreaksInsideAWordAndHonoursNewlines) {
    float width = font_->Measure("WWW", 40).x + 0.5f;
    TextLayout l = font_->Layout("WWWWWWW", 40, width);
    ASSERT_EQ(l.lines.size(), 1u);  // runs over rather than "WWW / WWW / W"
    EXPECT_EQ(LineText(l.lines[0]), U"WWWWWWW");
    TextLayout two = font_->Layout("WWWWWWW WW", 40, width);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_EQ(LineText(two.lines[1]), U"WW");

    TextLayout lines = font_->Layout("LEVEL\n\n12  ", 40);
    ASSERT_EQ(lines.lines.size(), 3u);
    EXPECT_EQ(lines.lines[1].width, 0);
    EXPECT_EQ(LineText(lines.lines[2]), U"12");         // trailing spaces take no room
    EXPECT_EQ(font_->Layout("", 40).lines.size(), 1u);  // an empty label is still one line tall
}

// A label shrinks until it fits its box, whole words on every line, and never grows.
TEST_F(TextLayoutTest, ALabelShrinksToFitItsBoxWithWholeWords) {
    struct Case {
        const char* text;
        float size;
        glm::vec2 box;
        bool wrap;
        bool shrinks;
    } cases[] = {
        {"HAZARD", 30, {120, 120}, true, true},  // one word wider than a square button
        {"OK", 30, {120, 120}, true, false},
        {"CLOSE (NO REWARD)", 36, {300, 110}, true, false},  // two lines fit
        {"CLOSE (NO REWARD)", 36, {300, 60}, true, true},
        {"ALL LEVELS OF THIS MODE DONE", 36, {600, 80}, false, true},
        {"Park the tanker inside the station and fill the trailer before the time runs out",
         40,
         {400, 150},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        float size = font_->FitSize(c.text, c.size, c.box, c.wrap, 0.2f);
        EXPECT_LE(size, c.size);
        EXPECT_EQ(size < c.size, c.shrinks);
        TextLayout l = font_->Layout(c.text, size, c.wrap ? c.box.x : 0);
        EXPECT_LE(l.Width(), c.box.x + 0.01f);
        if (l.lines.size() > 1) {
            EXPECT_LE(l.Height(), c.box.y + 0.01f);
        }
        std::u32string joined;  // the lines put back together give the words as written
        for (const TextLine& line : l.lines) joined += (joined.empty() ? U"" : U" ") + LineText(line);
        EXPECT_EQ(joined, DecodeUtf8(c.text));
    }
    // The floor holds even when the text cannot fit.
    EXPECT_FLOAT_EQ(font_->FitSize("WWWWWWWWWWWWWWWW", 40, {40, 40}, true, 0.5f), 20.0f);
}

// Icons are characters of the icon font: they take room in a line like letters, and the icon
// face wins in the private-use area where the text face keeps ligatures of its own.
TEST_F(TextLayoutTest, IconsComeFromTheIconFont) {
    std::string error;
    std::unique_ptr<Font> font = Font::Load(HAULMARK_DEFAULT_FONT, &error);
    ASSERT_NE(font, nullptr) << error;
    const float before = font->Advance(U'\uf001', 40);  // the text face's own glyph there
    ASSERT_TRUE(font->AddIcons(HAULMARK_ICON_FONT, &error)) << error;
    EXPECT_NE(font->Advance(U'\uf001', 40), before);
    for (char32_t icon : {U'\uf0eb', U'\uf023', U'\uf011'}) {
        EXPECT_GT(font->Advance(icon, 40), 10) << static_cast<int>(icon);
        EXPECT_GT(font->Rasterize(icon, 40).width, 10) << static_cast<int>(icon);
    }
    EXPECT_FLOAT_EQ(font->Advance(U'A', 40), font_->Advance(U'A', 40));  // letters stay the text face's
    EXPECT_FALSE(font->AddIcons("/nonexistent/icons.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/icons.ttf"), std::string::npos);
}

TEST(Utf8, DecodesAndReplacesBadBytes) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x9A"), U"a\u00e9\u20ac\U0001F69A");
    EXPECT_EQ(DecodeUtf8("\xC3"), U"\uFFFD");      // cut short at the end
    EXPECT_EQ(DecodeUtf8("\xC3(x"), U"\uFFFD(x");  // bad continuation byte
    EXPECT_EQ(DecodeUtf8("\xFFok"), U"\uFFFDok");  // never a lead byte
}

TEST(FontFile, AMissingFileIsNamed) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/Font.ttf", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Font.ttf"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm::frontend
