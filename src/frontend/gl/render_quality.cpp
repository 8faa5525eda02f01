#include "frontend/gl/render_quality.h"

namespace hm::frontend {
namespace {

// Low keeps a software renderer at the game's frame rate; High shows the sharpest shadows, the
// farthest view and the smallest things.
constexpr RenderQuality kPresets[] = {
    {.shadowMapSize = 512,
     .shadowRange = 45,
     .shadowTaps = 1,
     .drawDistance = 220,
     .smallestAngle = 0.012f,
     .distantAngle = 0.6f,
     .detailDistance = 0.6f,
     .textures = false},
    {.shadowMapSize = 1024,
     .shadowRange = 70,
     .shadowTaps = 1,
     .drawDistance = 450,
     .smallestAngle = 0.004f,
     .distantAngle = 0.35f},
    {.shadowMapSize = 1536,
     .shadowRange = 90,
     .shadowTaps = 4,
     .drawDistance = 650,
     .smallestAngle = 0.002f,
     .distantAngle = 0.2f,
     .detailDistance = 1.6f,
     .trilinear = true},
};

}  // namespace

RenderQuality QualityFor(QualityPreset preset) {
    return kPresets[static_cast<int>(preset)];
}

QualityPreset RenderPresetFor(int qualityPreset) {
    if (qualityPreset <= 1) return QualityPreset::Low;
    if (qualityPreset <= 3) return QualityPreset::Medium;
    return QualityPreset::High;
}

std::string_view PresetName(QualityPreset preset) {
    constexpr std::string_view kNames[] = {"Low", "Medium", "High"};
    return kNames[static_cast<int>(preset)];
}

}  // namespace hm::frontend
