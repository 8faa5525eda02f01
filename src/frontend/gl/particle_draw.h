#pragma once
// Draws the rig's particles: one instanced draw per kind. Smoke, dust and puffs are low round blobs
// that grow and fade; tyre marks are dark strips laid flat on the road.
#include <array>
#include <vector>

#include "frontend/gl/renderer3d.h"
#include "frontend/particles.h"

namespace hm::frontend {

class ParticleDrawer {
  public:
    explicit ParticleDrawer(Renderer3D& renderer);
    ~ParticleDrawer();
    ParticleDrawer(const ParticleDrawer&) = delete;
    ParticleDrawer& operator=(const ParticleDrawer&) = delete;

    // Between the renderer's BeginFrame and EndFrame.
    void Draw(const Particles& particles);

  private:
    Renderer3D& renderer_;
    std::array<MeshId, kParticleKinds> meshes_{};
    std::vector<Renderer3D::BatchItem> items_;  // reused every frame
};

}  // namespace hm::frontend
