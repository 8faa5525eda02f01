#pragma once
// A TrueType font (FreeType) with text layout. Layout uses the font's unhinted advances, which
// scale exactly with size, so a text measured in UI reference units keeps its shape at any window size.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace hm::frontend {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct PlacedGlyph {
    char32_t codepoint;
    float x;  // pen position from the line's start
};

struct TextLine {
    std::vector<PlacedGlyph> glyphs;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float size = 0;        // the em size the layout was made at
    float lineHeight = 0;  // distance between baselines
    float ascender = 0;    // baseline distance below a line's top
    float Width() const;
    float Height() const { return lineHeight * static_cast<float>(lines.size()); }
};

// A glyph rasterised at a pixel size; left/top place the bitmap relative to the pen on the baseline.
struct GlyphBitmap {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;  // width * height, top row first
};

std::u32string DecodeUtf8(std::string_view text);  // bad bytes become U+FFFD

class Font {
  public:
    ~Font();
    // Throws nothing; returns null and a reason naming the file when it cannot be read.
    static std::unique_ptr<Font> Load(const std::string& path, std::string* error);
    // An icon font whose glyphs stand in for the codepoints the text face lacks, so an icon is a
    // character in a label like any other. False, with a reason naming the file, when it cannot load.
    bool AddIcons(const std::string& path, std::string* error);

    float LineHeight(float size) const;
    float Ascender(float size) const;
    float Advance(char32_t codepoint, float size) const;

    // Lines break at '\n', and with wrapWidth > 0 also between words so that no line is wider than
    // wrapWidth; a line never breaks inside a word, so a word wider than wrapWidth runs over.
    TextLayout Layout(std::string_view utf8, float size, float wrapWidth = 0) const;
    // The largest size up to `size` at which the text fits `box` (wrapped between words when `wrap`,
    // else on its lines as written), but no smaller than smallestScale * size.
    float FitSize(std::string_view utf8, float size, glm::vec2 box, bool wrap, float smallestScale) const;
    glm::vec2 Measure(std::string_view utf8, float size, float wrapWidth = 0) const;

    GlyphBitmap Rasterize(char32_t codepoint, int pixelSize) const;

  private:
    Font();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hm::frontend
