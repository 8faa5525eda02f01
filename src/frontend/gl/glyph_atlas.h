#pragma once
// Rasterised glyphs packed into one single-channel texture, in rows ("shelves"). When the texture is
// full the caller draws what it has queued and clears the atlas; glyphs are then rasterised again
// as they come.
#include <cstdint>
#include <unordered_map>

#include "frontend/font.h"
#include "frontend/gl/gl_api.h"

namespace hm::frontend {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int width = 0, height = 0, left = 0, top = 0;
};

class GlyphAtlas {
  public:
    static constexpr int kSize = 1024;
    ~GlyphAtlas();
    void Init();
    GLuint Texture() const { return texture_; }
    // Null when the atlas has no room left (call Clear, then ask again).
    const AtlasGlyph* Find(const Font& font, char32_t codepoint, int pixelSize);
    void Clear();

  private:
    GLuint texture_ = 0;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
};

}  // namespace hm::frontend
