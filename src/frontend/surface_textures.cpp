#include "frontend/surface_textures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#pragma GCC diagnostic pop

#include <glm/common.hpp>
#include <glm/vec3.hpp>

namespace hm::frontend {
namespace {

// Noise that tiles over the unit square: `period` cells across, a power of two.
float Tiled(float u, float v, int period, int seed) {
    return stb_perlin_noise3_seed(u * period, v * period, seed * 7.31f, period, period, 0, seed);
}

// Fractal noise over the unit square, about -1..1, tiling: octaves double the period from `period`.
float Fbm(float u, float v, int period, int octaves, int seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amplitude * Tiled(u, v, period << o, seed + o);
        total += amplitude;
        amplitude *= 0.5f;
    }
    return sum / total * 1.6f;
}

// A cheap repeatable hash of integer cells, 0..1 (which bricks are darker, which grains show).
float Hash(int x, int y, int seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

// Distance to the nearest edge of a grid of `cells` across, in cell units (0 on a joint).
float JointDistance(float t, int cells) {
    float f = t * cells - std::floor(t * cells);
    return std::min(f, 1 - f);
}

struct Texel {
    glm::vec3 detail{1.0f};  // multiplies the vertex's colour, 0..2
    float shine = 0;
};

Texel Asphalt(float u, float v) {
    float grain = Fbm(u, v, 32, 3, 1);
    float blotch = Fbm(u, v, 4, 2, 2);
    float pebble = Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 3);
    float d = 0.95f + 0.07f * grain + 0.06f * blotch;
    if (pebble > 0.93f) d += 0.18f;
    if (pebble < 0.05f) d -= 0.15f;
    float crack = std::abs(Fbm(u, v, 8, 3, 4));
    if (crack < 0.025f) d *= 0.7f;
    return {glm::vec3(d), 0.04f};
}

Texel LanePaint(float u, float v) {
    float wear = Fbm(u, v, 8, 4, 5);
    float d = 1.0f + 0.04f * Fbm(u, v, 64, 2, 6);
    if (wear > 0.45f) d *= 0.82f;  // worn through to the asphalt's grey
    return {glm::vec3(d), 0.1f};
}

Texel Concrete(float u, float v) {
    float d = 1.0f + 0.06f * Fbm(u, v, 4, 3, 7) + 0.05f * Fbm(u, v, 64, 2, 8);
    if (Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 9) > 0.97f) d -= 0.08f;
    if (std::min(JointDistance(u, 2), JointDistance(v, 2)) < 0.012f) d *= 0.72f;  // slab joints
    return {glm::vec3(d), 0.03f};
}

// One storey and one window bay: a window with a frame and a sill in a plastered wall.
Texel Facade(float u, float v) {
    float wall = 1.0f + 0.04f * Fbm(u, v, 8, 3, 10);
    bool inFrame = u > 0.18f && u < 0.82f && v > 0.2f && v < 0.78f;
    bool inGlass = u > 0.22f && u < 0.78f && v > 0.24f && v < 0.74f;
    bool mullion = std::abs(u - 0.5f) < 0.015f;
    bool sill = u > 0.15f && u < 0.85f && v > 0.78f && v < 0.83f;
    if (sill) return {glm::vec3(1.25f), 0.05f};
    if (inGlass && !mullion) {
        // Darker towards the top, with a faint sky gradient, and very glossy.
        float t = (v - 0.24f) / 0.5f;
        return {glm::vec3(0.22f, 0.27f, 0.34f) * (0.8f + 0.4f * t), 0.85f};
    }
    if (inFrame) return {glm::vec3(1.45f), 0.15f};
    if (v < 0.04f) wall *= 0.85f;  // the floor line between storeys
    return {glm::vec3(wall), 0.02f};
}

// One storey of a facade as a far street shows it: a band of glass between bands of wall, one
// mullion a bay; the glass bands sit where a building's window floors do.
Texel Storeys(float u, float v) {
    // The wall is a little lighter than the part's colour so that with the panes the whole keeps it.
    float wall = 1.15f + 0.05f * Fbm(u, v, 8, 3, 25);
    bool glass = v > 0.28f && v < 0.75f && std::abs(u - 0.5f) > 0.03f;
    if (glass) return {glm::vec3(0.17f, 0.21f, 0.27f) * (0.8f + 0.5f * (v - 0.28f) / 0.47f), 0.85f};
    return {glm::vec3(wall), 0.02f};
}

// Four courses of two bricks a tile, every other course shifted by half a brick.
Texel Brick(float u, float v) {
    constexpr int kCourses = 4, kBricks = 2;
    int course = static_cast<int>(v * kCourses);
    float shifted = u * kBricks + (course % 2 ? 0.5f : 0.0f);
    int brick = static_cast<int>(std::floor(shifted));
    float bu = shifted - std::floor(shifted), bv = v * kCourses - course;
    bool mortar = std::min(bu, 1 - bu) < 0.035f || std::min(bv, 1 - bv) < 0.07f;
    if (mortar) return {glm::vec3(1.55f + 0.1f * Fbm(u, v, 32, 2, 11)), 0};
    float shade = 0.82f + 0.3f * Hash(brick % kBricks, course, 12);
    float grain = 0.06f * Fbm(u, v, 32, 2, 13);
    return {glm::vec3(shade + grain, (shade + grain) * 0.97f, (shade + grain) * 0.95f), 0.02f};
}

// Brushed sheet metal with a panel seam and rivets.
Texel Metal(float u, float v) {
    float brushed = 0.04f * Tiled(u * 0.25f, v, 128, 14) + 0.03f * Fbm(u, v, 4, 2, 15);
    float d = 1.0f + brushed;
    float seam = JointDistance(u, 1);
    if (seam < 0.008f) d *= 0.6f;
    bool rivet = seam > 0.03f && seam < 0.05f && JointDistance(v, 8) < 0.02f;
    if (rivet) d *= 1.25f;
    float wear = Fbm(u, v, 4, 3, 16);
    return {glm::vec3(d), std::clamp(0.45f - 0.3f * wear, 0.1f, 0.7f)};
}

Texel Grass(float u, float v) {
    float patch = Fbm(u, v, 4, 3, 17);
    float blade = Fbm(u, v, 64, 2, 18);
    float d = 1.0f + 0.12f * blade;
    glm::vec3 hue = glm::mix(glm::vec3(1.0f), glm::vec3(1.25f, 1.1f, 0.7f), std::clamp(patch, 0.0f, 1.0f));
    hue = glm::mix(hue, glm::vec3(0.75f, 0.85f, 0.75f), std::clamp(-patch, 0.0f, 1.0f));
    return {hue * d, 0};
}

Texel Dirt(float u, float v) {
    float d = 1.0f + 0.12f * Fbm(u, v, 8, 4, 19);
    float pebble = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 20);
    if (pebble > 0.94f) d += 0.22f;
    if (pebble < 0.04f) d -= 0.2f;
    float rut = Fbm(u, v, 2, 2, 21);
    return {glm::vec3(d * (1 + 0.1f * rut), d, d * (1 - 0.08f * rut)), 0.01f};
}

Texel Rock(float u, float v) {
    float ridge = 1 - std::abs(Fbm(u, v, 4, 4, 22));
    float d = 0.8f + 0.35f * ridge * ridge + 0.08f * Fbm(u, v, 64, 2, 23);
    float crack = std::abs(Fbm(u, v, 8, 2, 24));
    if (crack < 0.03f) d *= 0.6f;
    return {glm::vec3(d), 0.05f};
}

Texel Sample(SurfaceTexture t, float u, float v) {
    switch (t) {
        case SurfaceTexture::Asphalt:
            return Asphalt(u, v);
        case SurfaceTexture::LanePaint:
            return LanePaint(u, v);
        case SurfaceTexture::Concrete:
            return Concrete(u, v);
        case SurfaceTexture::Facade:
            return Facade(u, v);
        case SurfaceTexture::Brick:
            return Brick(u, v);
        case SurfaceTexture::Metal:
            return Metal(u, v);
        case SurfaceTexture::Grass:
            return Grass(u, v);
        case SurfaceTexture::Dirt:
            return Dirt(u, v);
        case SurfaceTexture::Rock:
            return Rock(u, v);
        case SurfaceTexture::Storeys:
            return Storeys(u, v);
        default:
            return {};
    }
}

uint8_t Byte(float value01) {
    return static_cast<uint8_t>(std::lround(std::clamp(value01, 0.0f, 1.0f) * 255));
}

}  // namespace

std::vector<uint8_t> MakeSurfaceTexture(SurfaceTexture texture, int size) {
    if (size < 16 || (size & (size - 1)) != 0)
        throw std::invalid_argument("surface texture size " + std::to_string(size) +
                                    " is not a power of two from 16 up");
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            Texel t = Sample(texture, u, v);
            uint8_t* p = &rgba[(static_cast<size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c) p[c] = Byte(t.detail[c] * 0.5f);
            p[3] = Byte(t.shine);
        }
    }
    return rgba;
}

}  // namespace hm::frontend
