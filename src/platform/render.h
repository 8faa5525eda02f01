#pragma once
// What the renderer draws: primitive meshes with materials, cameras and lights.
#include <memory>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/reflect.h"

namespace hm {

enum class Primitive { Box, Cylinder, Sphere, Capsule, Plane, HeightField };

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};
    bool emissive = false;  // lights: drawn unlit and bright
};
using MaterialRef = std::shared_ptr<const Material>;
MaterialRef MakeMaterial(std::string name, Color color, bool emissive = false);

// A height grid for terrain, heights in metres, rows along z, columns along x.
struct HeightMap {
    int width = 0, depth = 0;  // samples
    float spacing = 1;         // metres between samples
    std::vector<float> heights;
    // How worn each sample's ground is by the tracks, 0 untouched .. 1 beside a driven line; empty
    // for ground without tracks. Only its look depends on it.
    std::vector<float> wear;
    float At(int x, int z) const { return heights[static_cast<size_t>(z) * width + x]; }
    float minHeight() const;
    float maxHeight() const;
    // Height under world offset (x, z) from the grid's first sample, bilinear.
    float Sample(float x, float z) const;
};

class MeshRenderer : public Component {
  public:
    Primitive mesh = Primitive::Box;
    // A model the front end builds by code ("tanker.2", "car.sedan", "person"); empty draws the
    // primitive. The headless game ignores it: colliders and rules never depend on it.
    std::string model;
    MaterialRef material;
    std::shared_ptr<const HeightMap> heightMap;  // for Primitive::HeightField
    bool blink = false;                          // indicators and hazard lights blink
    // Drawn however small it looks from afar, out to the view's end: what the player must see
    // coming (a walker on a crossing), where other small things are left out beyond a few pixels.
    bool noticeable = false;
    static void Reflect(ClassBuilder<MeshRenderer>& c);
};

// The paved parts of a flat ground (roads with their pavements, junctions, yards), as rectangles
// on it; the rest of that ground is bare earth, which dust rises from behind the wheels. Only
// looked at: the physics drives paved and bare ground alike.
class PavedGround : public Component {
  public:
    struct Patch {
        Vec3 centre;
        float yawDegrees = 0;  // the length runs along the yaw (0 along +z)
        float halfWidth = 0, halfLength = 0;
    };
    std::vector<Patch> patches;
    bool PavedAt(Vec3 point) const;
    static void Reflect(ClassBuilder<PavedGround>& c);
};

class Camera : public Component {
  public:
    float fieldOfView = 60;
    float nearClip = 0.3f, farClip = 1500;
    int depth = 0;  // the enabled camera with the highest depth draws
    Color background{0.55f, 0.7f, 0.9f, 1};
    static void Reflect(ClassBuilder<Camera>& c);
    // The camera that draws this frame: the highest-depth enabled camera in an active object.
    static Camera* Current();
};

enum class LightType { Directional, Point };

class Light : public Component {
  public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    static void Reflect(ClassBuilder<Light>& c);
};

}  // namespace hm
