#pragma once
// The surface textures, generated from noise when the renderer starts: one square RGBA8 picture per
// SurfaceTexture, each tiling seamlessly. The colour channels are detail around a vertex's own
// colour: 128 leaves it as it is, 0 blackens it, 255 doubles it, so a texture's average keeps the
// colour a model gives its part. Alpha adds shine (window glass, worn metal).
#include <cstdint>
#include <vector>

#include "frontend/mesh_data.h"

namespace hm::frontend {

// size x size texels, rows from the top, four bytes a texel. size is a power of two from 16 up;
// anything else throws std::invalid_argument.
std::vector<uint8_t> MakeSurfaceTexture(SurfaceTexture texture, int size);

}  // namespace hm::frontend
