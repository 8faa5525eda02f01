#pragma once
// Primitive meshes built in code. Sizes follow the usual game-engine primitives so that scene
// scales carry over: a 1 m cube, a sphere 1 m across, a cylinder and a capsule 1 m across and 2 m
// tall along y, and a 10 m x 10 m plane in x/z facing +y, all centred on the origin.
// Triangles are wound so that cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace hm::frontend {

// The generated surface textures, one layer each of the renderer's texture array; a vertex picks
// its layer, so one merged mesh can carry asphalt, kerbs and grass and still draw in one call.
enum class SurfaceTexture : uint8_t {
    None,
    Asphalt,
    LanePaint,
    Concrete,
    Facade,
    Brick,
    Metal,
    Grass,
    Dirt,
    Rock,
    Storeys,
    Count
};

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv{0.0f};     // texture coordinates; a repeat is one tile of the surface texture
    glm::vec3 color{1.0f};  // the part's own colour (linear), used where tint is 0
    float tint = 1.0f;      // 1: the draw's colour paints this vertex (a tanker's body); 0: keeps its own
    float shine = 0.0f;     // 0 matte .. 1 chrome and glass
    float glow = 0.0f;      // emission of its own, above the draw's (lamp lenses)
    float texture = 0.0f;   // a SurfaceTexture, as the float the shader reads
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

// One square of a terrain, as a grid of `columns` x `rows` samples (row-major in its vertices).
struct TerrainPatch {
    MeshData mesh;
    int columns = 0, rows = 0;
    float error = 0;  // metres: the largest height the full grid differs from this one by
};

// Cuts a mesh made by MakeHeightField (columns x rows samples, vertex colours and all) into square
// patches of `quadsPerSide` cells, so that each patch is culled on its own and a view sends only the
// ground it sees. `step` 1 keeps every triangle; a larger step keeps every step-th sample (and each
// patch's last row and column), a coarser form of the same patches for the distance.
std::vector<TerrainPatch> SplitHeightField(const MeshData& field, int columns, int rows, int quadsPerSide,
                                           int step = 1);

// Hangs a wall `depth` metres deep from the patch's edges, facing outwards: where a neighbour is
// drawn at another detail, the gap between their edges shows this wall, not the sky.
void AddSkirt(TerrainPatch& patch, float depth);

}  // namespace hm::frontend
