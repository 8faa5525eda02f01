#pragma once
// The GLSL of the 3D view: the lit scene, soft particles in it, the sky behind it and the sun's
// shadow depth pass.
// Vertex attributes: 0 position, 1 normal, 2 uv, 3 colour, 4 (tint, shine, glow, texture layer);
// per instance 5..8 the to-world matrix, 9..11 the normal matrix, 12 the draw's colour, 13 its emission.
#include <string>

namespace hm::frontend::shaders {

std::string SceneVertex();
// `shadowTaps` 0 (no shadows), 1 or 4 filtered samples; `textures` false draws plain colours. A
// software renderer runs both sides of every branch, so these choices are made when the program
// is built rather than per pixel.
std::string SceneFragment(int shadowTaps, bool textures);
// Small soft particles, shaded at their vertices only: their pixels just blend the colour.
std::string SoftVertex(int shadowTaps);
std::string SoftFragment();
std::string SkyVertex();
std::string SkyFragment();
std::string ShadowVertex();
std::string ShadowFragment();

}  // namespace hm::frontend::shaders
