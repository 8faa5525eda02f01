/*
 * Loads a text face and an optional icon face through FreeType, then measures, wraps, shrinks and
 * rasterises text with them. Strings are decoded to codepoints, Layout places them by their
 * Advance, and FitSize and Measure run Layout and read the width and height of the result.
 * Measuring works in the font's design units, so it does not depend on the pixel size that
 * Rasterize sets on a face. The const methods still write to caches and to FreeType's face state,
 * so one Font must not be used from two threads at once.
 */
#include "frontend/font.h"

#include <algorithm>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace hm::frontend {

float TextLayout::Width() const {
    float w = 0;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    return w;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot
        // start a character. For the bytes C3 A9 extra is 1, C3 & 1F leaves 3, and 3 << 6 | 29
        // gives E9, the letter é.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // A sequence cut short by the end of the text is refused here, which keeps the loop below
        // from reading past the end.
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only the lead byte is skipped, so a valid character that follows a broken sequence
            // is still decoded.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Face icons = nullptr;  // draws the codepoints the text face lacks
    float unitsPerEm = 2048;
    // Advances at size 1. They depend on which face draws the codepoint, so a change of icon face
    // empties the map.
    mutable std::unordered_map<char32_t, float> advancePerEm;
    // The pixel size last set on each face, 0 before the first, so that Rasterize sets it only
    // when it changes.
    mutable int rasterSize = 0, iconRasterSize = 0;

    // The face that draws the codepoint: the icon face for the private-use area it fills (the text
    // face keeps a few ligatures there) and for what the text face lacks; else the text face.
    FT_Face FaceFor(char32_t codepoint) const {
        if (!icons || FT_Get_Char_Index(icons, codepoint) == 0) return face;
        const bool privateUse = codepoint >= 0xE000 && codepoint <= 0xF8FF;
        return privateUse || FT_Get_Char_Index(face, codepoint) == 0 ? icons : face;
    }
};

Font::Font() : impl_(std::make_unique<Impl>()) {}

Font::~Font() {
    // The faces go before the library they came from; the null checks cover a Load that gave up
    // halfway.
    if (impl_->icons) FT_Done_Face(impl_->icons);
    if (impl_->face) FT_Done_Face(impl_->face);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

std::unique_ptr<Font> Font::Load(const std::string& path, std::string* error) {
    std::unique_ptr<Font> font(new Font());
    Impl& s = *font->impl_;
    if (FT_Init_FreeType(&s.library) != 0) {
        if (error) *error = "FreeType could not start";
        return nullptr;
    }
    if (FT_New_Face(s.library, path.c_str(), 0, &s.face) != 0) {
        if (error) *error = "cannot load font file '" + path + "'";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(s.face)) {
        if (error) *error = "font file '" + path + "' is not a scalable font";
        return nullptr;
    }
    s.unitsPerEm = static_cast<float>(s.face->units_per_EM);
    return font;
}

bool Font::AddIcons(const std::string& path, std::string* error) {
    Impl& s = *impl_;
    // The new face is held apart until it proves usable, so a failure leaves the earlier icons in
    // place.
    FT_Face face = nullptr;
    if (FT_New_Face(s.library, path.c_str(), 0, &face) != 0 || !FT_IS_SCALABLE(face)) {
        if (face) FT_Done_Face(face);
        if (error) *error = "cannot load icon font file '" + path + "'";
        return false;
    }
    if (s.icons) FT_Done_Face(s.icons);
    s.icons = face;
    // Codepoints may now be drawn by another face with other advances, and the new face has had no
    // pixel size set.
    s.advancePerEm.clear();
    s.iconRasterSize = 0;
    return true;
}

float Font::LineHeight(float size) const {
    return impl_->face->height / impl_->unitsPerEm * size;
}
float Font::Ascender(float size) const {
    return impl_->face->ascender / impl_->unitsPerEm * size;
}

float Font::Advance(char32_t codepoint, float size) const {
    Impl& s = *impl_;
    auto it = s.advancePerEm.find(codepoint);
    // One entry serves any size: 1024 units in an em of 2048 is stored as 0.5 and gives 10 at size
    // 20. When FreeType reports no advance, 0 is stored.
    if (it == s.advancePerEm.end()) {
        float advance = 0;
        FT_Face face = s.FaceFor(codepoint);
        FT_UInt index = FT_Get_Char_Index(face, codepoint);
        FT_Fixed units = 0;
        if (FT_Get_Advance(face, index, FT_LOAD_NO_SCALE, &units) == 0)
            advance = static_cast<float>(units) / static_cast<float>(face->units_per_EM);
        it = s.advancePerEm.emplace(codepoint, advance).first;
    }
    return it->second * size;
}

TextLayout Font::Layout(std::string_view utf8, float size, float wrapWidth) const {
    TextLayout layout;
    layout.size = size;
    layout.lineHeight = LineHeight(size);
    layout.ascender = Ascender(size);
    std::u32string text = DecodeUtf8(utf8);

    TextLine line;
    float pen = 0;
    size_t lastSpace = 0;  // index in line.glyphs of the last space, +1; 0 when none
    auto finish = [&](TextLine& l) {
        // Trailing spaces take no room at a line's end.
        while (!l.glyphs.empty() && l.glyphs.back().codepoint == U' ') l.glyphs.pop_back();
        l.width = l.glyphs.empty() ? 0 : l.glyphs.back().x + Advance(l.glyphs.back().codepoint, size);
        layout.lines.push_back(std::move(l));
        l = TextLine{};
    };
    for (char32_t cp : text) {
        if (cp == U'\n') {
            finish(line);
            pen = 0;
            lastSpace = 0;
            continue;
        }
        if (cp == U'\r') continue;
        float advance = Advance(cp, size);
        // A line only breaks at a space: a word wider than the whole width runs over, and the caller
        // shrinks the text until it fits (see FitSize).
        bool overflow = wrapWidth > 0 && cp != U' ' && pen + advance > wrapWidth && lastSpace > 0;
        // With a width of 50 and glyphs 10 wide, "ab cde" overflows at e, since 50 + 10 > 50. The
        // glyphs c and d move to the new line and shift from 30 and 40 to 0 and 10, the old line
        // ends as "ab" with width 20, and e is placed at 20. The moved glyphs hold no space, so
        // lastSpace returns to 0.
        if (overflow) {
            TextLine rest;  // the word after the last space goes to a new line
            rest.glyphs.assign(line.glyphs.begin() + lastSpace, line.glyphs.end());
            line.glyphs.resize(lastSpace);
            finish(line);
            float shift = rest.glyphs.empty() ? 0 : rest.glyphs.front().x;
            for (PlacedGlyph& g : rest.glyphs) g.x -= shift;
            line = std::move(rest);
            pen =
                line.glyphs.empty() ? 0 : line.glyphs.back().x + Advance(line.glyphs.back().codepoint, size);
            lastSpace = 0;
        }
        if (cp == U' ' && line.glyphs.empty() && !layout.lines.empty() && wrapWidth > 0 && pen == 0)
            continue;  // a wrapped line does not start with the space that broke it
        line.glyphs.push_back({cp, pen});
        pen += advance;
        if (cp == U' ') lastSpace = line.glyphs.size();
    }
    // The last line is added even when it is empty, so empty text still has one line and its
    // height.
    finish(line);
    return layout;
}

// Lays the text out again at ever smaller sizes until it fits or the smallest size is reached;
// that size is returned even if the text still does not fit. Height counts only for wrapped text
// of more than one line.
float Font::FitSize(std::string_view utf8, float size, glm::vec2 box, bool wrap, float smallestScale) const {
    if (size <= 0 || box.x <= 0) return size;
    const float smallest = size * std::clamp(smallestScale, 0.01f, 1.0f);
    float s = size;
    for (int step = 0; step < 40; ++step) {
        TextLayout l = Layout(utf8, s, wrap ? box.x : 0);
        // The small tolerance stops rounding from rejecting text that was scaled to exactly the
        // box's width.
        bool fits =
            l.Width() <= box.x * 1.0001f && (!wrap || l.lines.size() == 1 || l.Height() <= box.y * 1.0001f);
        if (fits || s <= smallest) return s;
        // Wider than the box: jump straight to the width's ratio; taller: creep down, since the
        // lines rewrap at every size.
        float ratio = l.Width() > box.x ? box.x / l.Width() : 0.95f;
        // Text 200 wide in a box of 100 goes from size 20 straight to 10. The cap of 0.97 makes
        // each step shrink by at least 3 percent, so a ratio close to 1 cannot stall the search.
        s = std::max(smallest, s * std::min(ratio, 0.97f));
    }
    return s;
}

glm::vec2 Font::Measure(std::string_view utf8, float size, float wrapWidth) const {
    TextLayout l = Layout(utf8, size, wrapWidth);
    return {l.Width(), l.Height()};
}

GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize) const {
    Impl& s = *impl_;
    GlyphBitmap out;
    FT_Face face = s.FaceFor(codepoint);
    int& current = face == s.icons ? s.iconRasterSize : s.rasterSize;
    if (current != pixelSize) {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(std::max(1, pixelSize)));
        current = pixelSize;
    }
    // On failure the caller gets an empty bitmap with all measures 0.
    if (FT_Load_Char(face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    // Copied row by row because FreeType's pitch, the distance between rows, can exceed the width,
    // and because the face's next glyph load overwrites its buffer.
    for (int y = 0; y < out.height; ++y)
        std::copy_n(bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, out.width,
                    out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
    return out;
}

}  // namespace hm::frontend
