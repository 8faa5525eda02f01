// The rig's particles: each kind's ring keeps to the preset's cap by dropping the oldest, particles
// live out their lives (smoke rising, marks lying still), and the same emissions give the same
// particles on every run.
#include <gtest/gtest.h>

#include "frontend/particles.h"

namespace hm::frontend {
namespace {

// The x position serves as a tag to tell particles apart, and the height of 1 gives a level to
// measure rising from.
Particle Aged(float life, float x = 0) {
    Particle p;
    p.position = {x, 1, 0};
    p.life = life;
    return p;
}

TEST(ParticlesTest, EachKindKeepsToItsCapByDroppingItsOldest) {
    Particles particles;
    // Caps are listed in the order of the kinds, Smoke first and Dust second.
    particles.SetCaps({{0, 3, 3, 3}});
    // With room for three, the particles tagged 0 and 1 are pushed out, leaving 2, 3 and 4 with
    // the oldest in front.
    for (int i = 0; i < 5; ++i) {
        particles.Emit(ParticleKind::Smoke, Aged(1, static_cast<float>(i)));
        particles.Emit(ParticleKind::Dust, Aged(1, static_cast<float>(i)));
    }
    EXPECT_TRUE(particles.Of(ParticleKind::Smoke).empty()) << "a cap of 0 shows none of that kind";
    const auto& dust = particles.Of(ParticleKind::Dust);
    ASSERT_EQ(dust.size(), 3u);
    EXPECT_EQ(dust.front().position.x, 2) << "the two oldest made room";
    EXPECT_EQ(dust.back().position.x, 4);
    // A lower preset trims what is already there, oldest first.
    particles.SetCaps({{0, 1, 3, 3}});
    ASSERT_EQ(particles.Of(ParticleKind::Dust).size(), 1u);
    EXPECT_EQ(particles.Of(ParticleKind::Dust).front().position.x, 4);
}

TEST(ParticlesTest, TheLowestPresetShowsFewestAndNoSmoke) {
    const ParticleCaps low = ParticleCapsFor(QualityPreset::Low),
                       medium = ParticleCapsFor(QualityPreset::Medium),
                       high = ParticleCapsFor(QualityPreset::High);
    EXPECT_EQ(low.count[static_cast<size_t>(ParticleKind::Smoke)], 0);
    // Equal caps are allowed between presets. Only the highest must show some of every kind, since
    // the lowest has no smoke at all.
    for (size_t k = 0; k < low.count.size(); ++k) {
        EXPECT_LE(low.count[k], medium.count[k]) << "kind " << k;
        EXPECT_LE(medium.count[k], high.count[k]) << "kind " << k;
        EXPECT_GT(high.count[k], 0) << "kind " << k;
    }
}

TEST(ParticlesTest, ParticlesLiveOutTheirLivesSmokeRisingAndMarksLyingStill) {
    Particles particles;
    Particle smoke = Aged(1.0f);
    smoke.startSize = 0.2f;
    smoke.endSize = 1.2f;
    smoke.opacity = 0.6f;
    particles.Emit(ParticleKind::Smoke, smoke);
    particles.Emit(ParticleKind::Mark, Aged(20.0f));
    particles.Step(0.5f);
    // This refers to a particle inside the ring, so it is read only before the next Step, which
    // removes that particle.
    const Particle& risen = particles.Of(ParticleKind::Smoke).front();
    EXPECT_GT(risen.position.y, 1);
    // Age 0.5 of a life of 1 gives 0.2 + (1.2 - 0.2) * 0.5 = 0.7; opacity falls from 0.6 to 0.3
    // over the same half.
    EXPECT_NEAR(risen.Size(), 0.7f, 1e-4f) << "half way from its first size to its last";
    EXPECT_NEAR(risen.Opacity(), 0.3f, 1e-4f) << "half faded";
    EXPECT_EQ(particles.Of(ParticleKind::Mark).front().position, glm::vec3(0, 1, 0));
    particles.Step(0.5f);
    // Two steps of 0.5 add up to exactly 1, so a particle whose age equals its life is already
    // gone. The mark, with 20 to live, is the one left.
    EXPECT_TRUE(particles.Of(ParticleKind::Smoke).empty()) << "gone at the end of its life";
    EXPECT_EQ(particles.Living(), 1);
    particles.Step(0);  // a paused frame changes nothing
    EXPECT_EQ(particles.Living(), 1);
}

// Both generators are drawn from once per turn, so a difference at any point in the sequence
// shows, not just in the first number.
TEST(ParticlesTest, TheSameSeedGivesTheSameRandomNumbersAndClearStartsThemAgain) {
    Particles a(7), b(7), other(8);
    float first = 0;
    for (int i = 0; i < 100; ++i) {
        const float r = a.Random();
        if (i == 0) first = r;
        EXPECT_EQ(r, b.Random());
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 1);
    }
    EXPECT_NE(Particles(7).Random(), other.Random());
    a.Emit(ParticleKind::Puff, Aged(1));
    // Clear drops the particles and also rewinds the generator to its seed, so after a hundred
    // draws the next number is the first one again.
    a.Clear();
    EXPECT_EQ(a.Living(), 0);
    EXPECT_EQ(a.Random(), first);
    EXPECT_GT(Particles(0).Random(), 0) << "a zero seed still gives numbers";
}

}  // namespace
}  // namespace hm::frontend
