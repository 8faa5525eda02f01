#pragma once
// Camera and scene lighting for the 3D view. World convention: left-handed, y up, z forward, x right,
// metres. A rotation of identity looks along +z with +y up.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace hm::frontend {

// The engine stores quaternions as (x, y, z, w); glm's constructor takes w first, so build them here.
inline glm::quat QuatXyzw(float x, float y, float z, float w) {
    return glm::quat(w, x, y, z);
}

struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // identity
    float verticalFovDegrees = 60.0f;
    float nearPlane = 0.3f;
    float farPlane = 1000.0f;

    glm::mat4 View() const;
    glm::mat4 Projection(float widthOverHeight) const;
};

struct Environment {
    glm::vec3 skyColor{0.53f, 0.72f, 0.90f};  // clear colour behind everything
    glm::vec3 ambientColor{0.35f, 0.37f, 0.42f};
    bool lightEnabled = true;
    glm::vec3 lightDirection{0.3f, -1.0f, 0.4f};  // the way the light travels (its forward vector)
    glm::vec3 lightColor{1.0f, 0.96f, 0.88f};
    float lightIntensity = 1.0f;
};

// Model matrix from position, rotation and scale, in the engine's order (scale, then rotate, then move).
glm::mat4 ModelMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale);

}  // namespace hm::frontend
