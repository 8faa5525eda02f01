#pragma once
// The rig's effects as particles: exhaust smoke, dust thrown up behind the wheels, puffs of dust
// where it knocks into something, and tyre marks left on the road. They are only looked at: nothing
// in the game reads them back, so they never change a level's physics or its outcome. Each kind is
// a fixed ring of particles (the quality preset sets its size; when a ring is full the oldest one
// makes room), stepped with the frame's time and a seeded generator, so a run plays them the same
// way every time.
#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "frontend/gl/render_quality.h"

namespace hm::frontend {

enum class ParticleKind { Smoke, Dust, Puff, Mark };
inline constexpr int kParticleKinds = 4;

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 color{1.0f};             // as authored (sRGB)
    float age = 0, life = 1;           // seconds
    float startSize = 1, endSize = 1;  // metres across at birth and at the end of its life
    float yaw = 0;                     // radians: a tyre mark's direction along the road
    float opacity = 1;                 // at birth; it fades to nothing over its life
    float Size() const;
    float Opacity() const;
};

// How many of each kind may live at once under a preset: fewer on the lowest, where a software
// renderer pays for every blended pixel.
struct ParticleCaps {
    std::array<int, kParticleKinds> count{};
};
ParticleCaps ParticleCapsFor(QualityPreset preset);

class Particles {
  public:
    explicit Particles(uint32_t seed = 1) : seed_(seed ? seed : 1), random_(seed_) {}
    // A smaller cap drops the oldest particles of that kind.
    void SetCaps(const ParticleCaps& caps);
    const ParticleCaps& caps() const { return caps_; }

    // Adds one particle (nothing when its kind's cap is 0); its life and sizes come as given.
    void Emit(ParticleKind kind, const Particle& particle);
    // A random number from 0 to 1 from the effects' own generator (never the game's).
    float Random();
    // Ages and moves every particle; smoke and dust rise and slow down, marks stay where they are.
    void Step(float dt);
    // Empties every ring and restarts the generator: a new scene starts with no smoke.
    void Clear();

    // The living particles of one kind, oldest first.
    const std::vector<Particle>& Of(ParticleKind kind) const { return rings_[Index(kind)]; }
    int Living() const;

  private:
    static size_t Index(ParticleKind kind) { return static_cast<size_t>(kind); }
    uint32_t seed_, random_;
    ParticleCaps caps_ = ParticleCapsFor(QualityPreset::Medium);
    std::array<std::vector<Particle>, kParticleKinds> rings_;
};

}  // namespace hm::frontend
