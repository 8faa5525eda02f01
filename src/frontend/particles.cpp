/*
 * Keeps one vector per particle kind, oldest first, and ages, moves and drops what is in it. Emit
 * appends at the back within the limits from SetCaps, Step advances each ring and removes what has
 * outlived its life, and Size and Opacity derive the current look from age over life. Rings, caps
 * and the tables below share the ParticleKind order as their index.
 */
#include "frontend/particles.h"

#include <algorithm>

namespace hm::frontend {
namespace {

// Smoke and dust rise as warm air does and are slowed by the air; marks lie still.
constexpr float kRise[] = {0.9f, 0.25f, 0.15f, 0.0f};  // m/s² upwards
constexpr float kDrag[] = {0.9f, 1.6f, 2.2f, 0.0f};    // per second

}  // namespace

float Particle::Size() const {
    // A life of zero or less counts as fully aged, which avoids dividing by it.
    const float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
    return startSize + (endSize - startSize) * t;
}

float Particle::Opacity() const {
    const float t = life > 0 ? std::clamp(age / life, 0.0f, 1.0f) : 1.0f;
    return opacity * (1 - t);
}

ParticleCaps ParticleCapsFor(QualityPreset preset) {
    switch (preset) {
        case QualityPreset::Low:
            return {{0, 24, 8, 64}};  // no smoke; a little dust, the puffs and marks a player reads
        case QualityPreset::High:
            return {{96, 160, 48, 400}};
        default:
            return {{48, 96, 32, 240}};
    }
}

void Particles::SetCaps(const ParticleCaps& caps) {
    caps_ = caps;
    for (size_t k = 0; k < rings_.size(); ++k) {
        std::vector<Particle>& ring = rings_[k];
        const size_t cap = static_cast<size_t>(std::max(0, caps.count[k]));
        // The front holds the oldest, so the excess is cut from there.
        if (ring.size() > cap) ring.erase(ring.begin(), ring.begin() + static_cast<long>(ring.size() - cap));
    }
}

void Particles::Emit(ParticleKind kind, const Particle& particle) {
    std::vector<Particle>& ring = rings_[Index(kind)];
    const size_t cap = static_cast<size_t>(std::max(0, caps_.count[Index(kind)]));
    if (cap == 0) return;
    if (ring.size() >= cap) ring.erase(ring.begin());
    ring.push_back(particle);
}

float Particles::Random() {
    // xorshift32: small, fast and the same on every platform.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(random_ >> 8) / static_cast<float>(1u << 24);
}

void Particles::Step(float dt) {
    if (dt <= 0) return;
    for (size_t k = 0; k < rings_.size(); ++k) {
        std::vector<Particle>& ring = rings_[k];
        // Without the floor at 0 a long frame would reverse the motion: a puff's factor, 1 - 2.2 *
        // dt, turns negative past about 0.45 s.
        const float slow = std::max(0.0f, 1 - kDrag[k] * dt);
        for (Particle& p : ring) {
            p.age += dt;
            p.velocity *= slow;
            p.velocity.y += kRise[k] * dt;
            p.position += p.velocity * dt;
        }
        // Erasing keeps the order of the rest, which Emit and SetCaps rely on to find the oldest.
        std::erase_if(ring, [](const Particle& p) { return p.age >= p.life; });
    }
}

void Particles::Clear() {
    for (std::vector<Particle>& ring : rings_) ring.clear();
    // The same seed replays the same random sequence; the caps stay as set.
    random_ = seed_;
}

int Particles::Living() const {
    size_t n = 0;
    for (const std::vector<Particle>& ring : rings_) n += ring.size();
    return static_cast<int>(n);
}

}  // namespace hm::frontend
