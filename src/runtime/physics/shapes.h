// Descriptions of collision shapes, kept free of Bullet types so callers need no Bullet headers.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "runtime/physics/physics_types.h"

namespace hm::physics {

struct BoxShape {
    V3 halfExtents{0.5f, 0.5f, 0.5f};
};
struct SphereShape {
    float radius = 0.5f;
};
// Upright along y; height is the full height including both caps.
struct CapsuleShape {
    float radius = 0.5f;
    float height = 2.0f;
};
// Upright along y.
struct CylinderShape {
    float radius = 0.5f;
    float height = 1.0f;
};

using PrimitiveShape = std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape>;

struct CompoundChild {
    PrimitiveShape shape;
    Pose local;
};
// The body's origin is its centre of mass: offset the children upwards to lower it.
struct CompoundShape {
    std::vector<CompoundChild> children;
};

// Static only. Triangles index into vertices, three indices a triangle.
struct TriangleMeshShape {
    std::vector<V3> vertices;
    std::vector<std::uint32_t> indices;
};

// Static only: many boxes in one body (buildings, kerbs).
struct BoxSetShape {
    std::vector<CompoundChild> boxes;  // each child must hold a BoxShape
};

// Static only. heights[row * columns + column]; column runs along x, row along z. The body's pose
// places sample (0, 0) at height 0; sample (c, r) lies at (c * spacingX, height, r * spacingZ).
struct HeightFieldShape {
    int columns = 0;
    int rows = 0;
    float spacingX = 1.0f;
    float spacingZ = 1.0f;
    std::vector<float> heights;
};

using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, CylinderShape, CompoundShape,
                           TriangleMeshShape, BoxSetShape, HeightFieldShape>;

}  // namespace hm::physics
