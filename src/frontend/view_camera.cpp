#include "frontend/view_camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hm::frontend {

glm::mat4 Camera::View() const {
    // The inverse of the camera's own transform; rotations are orthonormal so the conjugate inverts.
    glm::mat4 inverseRotation = glm::mat4_cast(glm::conjugate(rotation));
    return glm::translate(inverseRotation, -position);
}

glm::mat4 Camera::Projection(float widthOverHeight) const {
    // Left-handed view space (+z ahead) into OpenGL's -1..1 depth range.
    return glm::perspectiveLH_NO(glm::radians(verticalFovDegrees), widthOverHeight, nearPlane, farPlane);
}

glm::mat4 ModelMatrix(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}

}  // namespace hm::frontend
