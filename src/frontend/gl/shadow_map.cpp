#include "frontend/gl/shadow_map.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace hm::frontend {
namespace {

// How far before and behind the square's centre, along the light, casters are still caught.
constexpr float kDepthReach = 250;

}  // namespace

// Deleting needs the GL context to be current still; names that were never made are skipped.
ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool ShadowMap::Resize(int size) {
    if (size == size_ && texture_) return true;
    if (!texture_) glGenTextures(1, &texture_);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    size_ = size;
    glBindTexture(GL_TEXTURE_2D, texture_);
    // 16 bits of depth step a few millimetres over the shadow's reach, and a software renderer keeps
    // half the memory for it (a 32-bit word a texel for 24 bits).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

void ShadowMap::Aim(glm::vec3 lightDirection, glm::vec3 centre, float range) {
    glm::vec3 f = glm::normalize(lightDirection);
    lightDirection_ = f;
    glm::vec3 up = std::abs(f.y) > 0.99f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    // Rows: right, up, along the light; the light's space has its origin at the world's.
    lightView_ = glm::mat4(1.0f);
    for (int i = 0; i < 3; ++i) {
        lightView_[i][0] = r[i];
        lightView_[i][1] = u[i];
        lightView_[i][2] = f[i];
    }
    range_ = range;
    texelMetres_ = 2 * range / static_cast<float>(size_ > 0 ? size_ : 1);
    glm::vec3 c = glm::vec3(lightView_ * glm::vec4(centre, 1.0f));
    squareCentre_ = glm::floor(glm::vec2(c) / texelMetres_) * texelMetres_;
    glm::mat4 projection(1.0f);
    projection[0][0] = 1 / range;
    projection[1][1] = 1 / range;
    projection[2][2] = 1 / kDepthReach;
    projection[3][0] = -squareCentre_.x / range;
    projection[3][1] = -squareCentre_.y / range;
    projection[3][2] = -c.z / kDepthReach;
    lightViewProjection_ = projection * lightView_;
}

glm::mat4 ShadowMap::TextureMatrix() const {
    // Maps -1..1 to 0..1 on each axis; the last column is replaced whole because its w must be 1,
    // not 0.5.
    glm::mat4 bias(0.5f);
    bias[3] = glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
    return bias * lightViewProjection_;
}

// Tests only across the light, not along it, so distance towards the sun does not rule a sphere
// out.
bool ShadowMap::Reaches(glm::vec3 centre, float radius) const {
    glm::vec3 c = glm::vec3(lightView_ * glm::vec4(centre, 1.0f));
    return std::abs(c.x - squareCentre_.x) < range_ + radius &&
           std::abs(c.y - squareCentre_.y) < range_ + radius;
}

}  // namespace hm::frontend
