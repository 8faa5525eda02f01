/*
 * Caches rasterised glyphs in one texture and hands out their texture coordinates and placement.
 * Find looks a glyph up and, on a miss, rasterises it, places it on the current shelf and uploads
 * it. Init must run first, with the GL context current.
 */
#include "frontend/gl/glyph_atlas.h"

#include <algorithm>
#include <vector>

namespace hm::frontend {

GlyphAtlas::~GlyphAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void GlyphAtlas::Init() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zero(static_cast<size_t>(kSize) * kSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlyphAtlas::Clear() {
    // Pointers from Find die here and their places get reused, so quads that use them must be
    // drawn first.
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
}

const AtlasGlyph* GlyphAtlas::Find(const Font& font, char32_t codepoint, int pixelSize) {
    // The font is not part of the key, so an atlas must be used with one font only.
    uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return &it->second;

    GlyphBitmap bm = font.Rasterize(codepoint, pixelSize);
    constexpr int kPad = 1;  // keeps linear filtering from bleeding in a neighbour
    // A glyph this large gets null even after Clear, so a caller must not retry without end.
    if (bm.width + kPad > kSize || bm.height + kPad > kSize) return nullptr;
    // At shelfX_ 1000 a glyph 30 wide needs 1031 of 1024 columns and starts the next shelf.
    if (shelfX_ + bm.width + kPad > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + bm.height + kPad > kSize) return nullptr;

    AtlasGlyph g;
    g.width = bm.width;
    g.height = bm.height;
    g.left = bm.left;
    g.top = bm.top;
    g.u0 = static_cast<float>(shelfX_) / kSize;
    g.v0 = static_cast<float>(shelfY_) / kSize;
    g.u1 = static_cast<float>(shelfX_ + bm.width) / kSize;
    g.v1 = static_cast<float>(shelfY_ + bm.height) / kSize;
    // A glyph without pixels, such as a space, uploads nothing but is still cached.
    if (bm.width > 0 && bm.height > 0) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Rows are tightly packed; the default alignment of 4 would read a row of 13 bytes as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, bm.width, bm.height, GL_RED, GL_UNSIGNED_BYTE,
                        bm.coverage.data());
    }
    shelfX_ += bm.width + kPad;
    shelfHeight_ = std::max(shelfHeight_, bm.height + kPad);
    // Map entries keep their address when others are added, so the pointer holds until Clear.
    return &glyphs_.emplace(key, g).first->second;
}

}  // namespace hm::frontend
