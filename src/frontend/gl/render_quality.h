#pragma once
// What a graphics preset changes in the 3D view: the sun's shadow map, how far the world is drawn and
// how small an object may look before it is left out.
#include <string_view>

namespace hm::frontend {

enum class QualityPreset { Low, Medium, High };

struct RenderQuality {
    int shadowMapSize = 1024;      // texels a side (a full-size pass of its own); 0 draws no shadows
    float shadowRange = 70;        // metres around the view that receive shadows
    int shadowTaps = 1;            // filtered samples per pixel (4: softer edges)
    float drawDistance = 450;      // metres; the fog closes in before it
    float smallestAngle = 0.004f;  // an object's radius over its distance below which it is skipped
    float distantAngle = 0.35f;    // ... below which a model with a distant form is drawn in it
    float detailDistance = 1;      // scales the distances at which terrain turns coarser
    bool textures = true;          // false: surfaces in their plain colours
    bool trilinear = false;        // blend between mip levels
    float anisotropy = 1;          // texture filtering at grazing angles
};

RenderQuality QualityFor(QualityPreset preset);
// The game's quality presets (0 .. 5, the start-up picks 0, 2 or 5) onto the three presets.
QualityPreset RenderPresetFor(int qualityPreset);
std::string_view PresetName(QualityPreset preset);

}  // namespace hm::frontend
