#include "frontend/gl/particle_draw.h"

#include <glm/gtc/matrix_transform.hpp>

namespace hm::frontend {
namespace {

// A tyre mark lies this far over the road, so that it never flickers through it.
constexpr float kMarkLift = 0.03f;
constexpr float kMarkWidth = 0.35f;  // metres: a tyre's tread
constexpr float kPlaneSide = 10.0f;  // the primitive plane's side

}  // namespace

ParticleDrawer::ParticleDrawer(Renderer3D& renderer) : renderer_(renderer) {
    // Few faces: a blob a few pixels wide needs no more, and a software renderer sets up each one.
    const MeshData blob = MakeSphere(8, 5);
    for (int k = 0; k < kParticleKinds; ++k) {
        const bool mark = static_cast<ParticleKind>(k) == ParticleKind::Mark;
        const MeshId mesh = renderer_.CreateMesh(mark ? MakePlane() : blob);
        renderer_.SetCastsNoShadow(mesh);
        // Blobs are shaded at their vertices; a mark on the road keeps the shadows falling across it.
        if (!mark) renderer_.SetSoft(mesh);
        meshes_[static_cast<size_t>(k)] = mesh;
    }
}

ParticleDrawer::~ParticleDrawer() {
    for (MeshId id : meshes_) renderer_.DestroyMesh(id);
}

void ParticleDrawer::Draw(const Particles& particles) {
    for (int k = 0; k < kParticleKinds; ++k) {
        const auto kind = static_cast<ParticleKind>(k);
        items_.clear();
        for (const Particle& p : particles.Of(kind)) {
            const float alpha = p.Opacity();
            if (alpha <= 0.01f) continue;
            glm::mat4 model = glm::translate(glm::mat4(1.0f), p.position);
            if (kind == ParticleKind::Mark) {
                model = glm::translate(model, {0, kMarkLift, 0});
                model = glm::rotate(model, p.yaw, {0, 1, 0});
                model = glm::scale(model, {kMarkWidth / kPlaneSide, 1, p.Size() / kPlaneSide});
            } else {
                model = glm::scale(model, glm::vec3(p.Size()));
            }
            items_.push_back({model, glm::vec4(p.color, alpha)});
        }
        renderer_.DrawBatch(meshes_[static_cast<size_t>(k)], items_);
    }
}

}  // namespace hm::frontend
