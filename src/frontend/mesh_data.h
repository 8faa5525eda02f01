#pragma once
// Primitive meshes built in code. Sizes follow the usual game-engine primitives so that scene
// scales carry over: a 1 m cube, a sphere 1 m across, a cylinder and a capsule 1 m across and 2 m
// tall along y, and a 10 m x 10 m plane in x/z facing +y, all centred on the origin.
// Triangles are wound so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace hm::frontend {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

enum class Primitive { Box, Sphere, Cylinder, Capsule, Plane };
inline constexpr int kPrimitiveCount = 5;

MeshData MakeBox();
MeshData MakeSphere(int segments = 16, int rings = 10);
MeshData MakeCylinder(int segments = 16);
MeshData MakeCapsule(int segments = 16, int capRings = 4);
MeshData MakePlane();
MeshData MakePrimitive(Primitive p);

// A terrain patch from a row-major grid of heights: heights[row * columns + column] is the height at
// x = column * spacing, z = row * spacing, so the patch starts at the origin and grows along +x, +z.
// Throws std::invalid_argument when the grid is smaller than 2 x 2, the sizes disagree or the
// spacing is not positive.
MeshData MakeHeightField(const std::vector<float>& heights, int columns, int rows, float spacing);

}  // namespace hm::frontend
