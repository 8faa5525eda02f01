#pragma once
// The sun's shadow map: a depth texture seen from the sun over a square around the view, moved in
// whole texels so that shadow edges stand still while the camera drives.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "frontend/gl/gl_api.h"

namespace hm::frontend {

class ShadowMap {
  public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // (Re)creates the depth texture at size x size; false when the framebuffer is not complete.
    bool Resize(int size);
    int Size() const { return size_; }
    GLuint Texture() const { return texture_; }
    GLuint Framebuffer() const { return framebuffer_; }

    // Aims the map: the light travels along `lightDirection`; the square is `range` metres from
    // `centre` to each side.
    void Aim(glm::vec3 lightDirection, glm::vec3 centre, float range);
    const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
    glm::mat4 TextureMatrix() const;  // world to 0..1 map coordinates and depth
    float TexelMetres() const { return texelMetres_; }
    // Whether a sphere can throw a shadow into the square.
    bool Reaches(glm::vec3 centre, float radius) const;
    // The way the light travels (unit length), and how far a shadow may fall along it inside the
    // map: the square's diagonal.
    glm::vec3 LightDirection() const { return lightDirection_; }
    float Reach() const { return 2.83f * range_; }

  private:
    int size_ = 0;
    GLuint texture_ = 0, framebuffer_ = 0;
    glm::mat4 lightView_{1.0f}, lightViewProjection_{1.0f};
    glm::vec2 squareCentre_{0.0f};
    glm::vec3 lightDirection_{0, -1, 0};
    float range_ = 1, texelMetres_ = 1;
};

}  // namespace hm::frontend
