#include "frontend/desktop/scene_draw.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/gl/gl_api.h"

namespace hm::frontend {
namespace {

// Height fields also land in the default, so one that names an unknown model is drawn as a box.
Primitive ToFrontend(hm::Primitive p) {
    switch (p) {
        case hm::Primitive::Cylinder:
            return Primitive::Cylinder;
        case hm::Primitive::Sphere:
            return Primitive::Sphere;
        case hm::Primitive::Capsule:
            return Primitive::Capsule;
        case hm::Primitive::Plane:
            return Primitive::Plane;
        default:
            return Primitive::Box;
    }
}

// A terrain patch of 32 x 32 cells (160 m at the off-road world's 5 m spacing) is small enough that a view
// sends mostly the ground it sees, and large enough to keep the draw calls few.
constexpr int kTerrainPatchCells = 32;
// Each patch also comes with every 2nd, 4th and 8th sample. A coarser level is drawn once the
// camera is far enough that its largest height error looks smaller than this angle (about two
// pixels of a 720-line view), and never nearer than this many of its own cells.
constexpr int kTerrainLevels = 4;
constexpr float kTerrainErrorAngle = 0.003f;
constexpr float kTerrainCellsAway = 8;

}  // namespace

SceneDrawer::~SceneDrawer() {
    particles_.reset();
    for (auto& [key, terrain] : heightFields_) Release(terrain);
    for (auto& [name, id] : modelMeshes_)
        if (id.Valid()) renderer_.DestroyMesh(id);
    for (MeshId id : distantMeshes_) renderer_.DestroyMesh(id);
}

MeshId SceneDrawer::ModelMesh(std::string_view model) {
    auto it = modelMeshes_.find(model);
    if (it != modelMeshes_.end()) return it->second;
    const std::string name(model);
    const MeshData* mesh = models_.Find(name);
    it = modelMeshes_.emplace(name, mesh ? renderer_.CreateMesh(*mesh) : MeshId{}).first;
    if (!mesh) return {};
    if (!models_.CastsShadow(name)) renderer_.SetCastsNoShadow(it->second);
    MeshId finer = it->second;
    const std::vector<ModelLibrary::CoarserForm> forms = models_.FindCoarser(name);
    for (size_t i = 0; i < forms.size(); ++i) {
        // The last form of many models is the same mesh (a far building of each height, whatever
        // its walls): one mesh for all of them, so that their draws go to the GPU as one.
        MeshId coarser;
        if (i + 1 == forms.size()) {
            const MeshData& mesh = *forms[i].mesh;
            std::string bytes(reinterpret_cast<const char*>(mesh.vertices.data()),
                              mesh.vertices.size() * sizeof(MeshVertex));
            bytes.append(reinterpret_cast<const char*>(mesh.indices.data()),
                         mesh.indices.size() * sizeof(uint32_t));
            auto [shared, added] = lastForms_.try_emplace(std::move(bytes));
            if (added) {
                shared->second = renderer_.CreateMesh(mesh);
                distantMeshes_.push_back(shared->second);
            }
            coarser = shared->second;
        } else {
            coarser = renderer_.CreateMesh(*forms[i].mesh);
            distantMeshes_.push_back(coarser);
        }
        renderer_.SetDistantForm(finer, coarser, forms[i].beyondMetres);
        finer = coarser;
    }
    if (!forms.empty() && models_.ShadowInLastForm(name)) renderer_.SetShadowForm(it->second, finer);
    // The GPU holds the model now; the drawer asks the library for it only once.
    models_.Forget(name);
    return it->second;
}

MeshId SceneDrawer::MeshFor(const MeshItem& item) {
    if (!item.modelName.empty())
        if (MeshId model = ModelMesh(item.modelName); model.Valid()) return model;
    return renderer_.PrimitiveMesh(ToFrontend(item.primitive));
}

// Leaves the map entry in place with empty lists; callers erase it themselves.
void SceneDrawer::Release(Terrain& terrain) {
    for (MeshId id : terrain.patches) renderer_.DestroyMesh(id);
    for (MeshId id : terrain.coarser) renderer_.DestroyMesh(id);
    terrain.patches.clear();
    terrain.coarser.clear();
}

const std::vector<MeshId>& SceneDrawer::TerrainFor(const MeshItem& item) {
    const HeightMap* key = item.heightMap.get();
    auto it = heightFields_.find(key);
    if (it != heightFields_.end() && !it->second.map.expired()) return it->second.patches;
    if (it != heightFields_.end()) {  // a new map at the address of a freed one
        Release(it->second);
        heightFields_.erase(it);
    }
    Terrain& terrain = heightFields_[key];
    terrain.map = item.heightMap;
    if (!key) return terrain.patches;
    try {
        MeshData field = MakeHeightField(key->heights, key->width, key->depth, key->spacing);
        PaintTerrain(field, key->width, key->wear);
        std::vector<std::vector<TerrainPatch>> levels;
        float deepest = 0;
        for (int level = 0; level < kTerrainLevels; ++level) {
            levels.push_back(SplitHeightField(field, key->width, key->depth, kTerrainPatchCells, 1 << level));
            for (const TerrainPatch& p : levels.back()) deepest = std::max(deepest, p.error);
        }
        const float skirt = deepest + 0.5f;
        for (size_t p = 0; p < levels[0].size(); ++p) {
            MeshId finer;
            float beyond = 0;
            for (int level = 0; level < kTerrainLevels; ++level) {
                TerrainPatch& patch = levels[level][p];
                AddSkirt(patch, skirt);
                MeshId id = renderer_.CreateMesh(patch.mesh);
                renderer_.SetCastsNoShadow(id);
                if (level == 0) {
                    terrain.patches.push_back(id);
                } else {
                    terrain.coarser.push_back(id);
                    const float cell = static_cast<float>(1 << level) * key->spacing;
                    beyond = std::max({beyond, patch.error / kTerrainErrorAngle, kTerrainCellsAway * cell});
                    renderer_.SetDistantForm(finer, id, beyond);
                }
                finer = id;
            }
        }
    } catch (const std::invalid_argument&) {
        // A malformed map draws nothing rather than stopping the game; it is not retried each frame.
    }
    return terrain.patches;
}

void SceneDrawer::UsePreset(const SceneFrame& frame) {
    QualityPreset preset = RenderPresetFor(frame.qualityPreset);
    if (!preset_ || *preset_ != preset) {
        renderer_.SetQuality(QualityFor(preset));
        preset_ = preset;
    }
}

void SceneDrawer::Prepare(const SceneFrame& frame, const std::vector<std::string_view>& hiddenModels) {
    UsePreset(frame);
    if (!frame.hasCamera) return;
    for (const MeshItem& m : frame.meshes) {
        if (m.primitive == hm::Primitive::HeightField && m.modelName.empty())
            TerrainFor(m);
        else
            MeshFor(m);
    }
    for (std::string_view model : hiddenModels) ModelMesh(model);
    renderer_.Prepare();
    // A software renderer builds the pixel code of each draw state (shadow map, scene, sky,
    // blending, particles, the HUD's shapes) at its first draw, not when the program links: the
    // frame is drawn once now, with a translucent box and a puff of dust before the camera for the
    // blended states, and never shown, since the frame drawn after it paints every pixel again.
    const glm::vec3 ahead = frame.camera.position + frame.camera.rotation * glm::vec3(0, 0, 4);
    const glm::mat4 before = glm::translate(glm::mat4(1.0f), ahead);
    Particles puff;
    Particle dust;
    dust.position = ahead;
    dust.opacity = 0.5f;
    puff.Emit(ParticleKind::Dust, dust);
    DrawFrame(frame, &puff, &before);
    glFinish();
}

void SceneDrawer::Draw(const SceneFrame& frame, const Particles* particles) {
    DrawFrame(frame, particles, nullptr);
}

void SceneDrawer::DrawFrame(const SceneFrame& frame, const Particles* particles,
                            const glm::mat4* translucentBox) {
    DrawScene(frame, particles, translucentBox);
    const UiSpace& space = frame.space;
    ui_.BeginFrame(space);
    if (space.portrait) DrawTurnHint(space);
    for (const UiItem& item : frame.ui) DrawUi(item);
    ui_.EndFrame();
}

void SceneDrawer::DrawScene(const SceneFrame& frame, const Particles* particles,
                            const glm::mat4* translucentBox) {
    const UiSpace& space = frame.space;
    for (auto it = heightFields_.begin(); it != heightFields_.end();) {
        if (it->second.map.expired()) {
            Release(it->second);
            it = heightFields_.erase(it);
        } else {
            ++it;
        }
    }
    UsePreset(frame);
    RenderTarget target;
    target.framebufferWidth = space.pixelWidth;
    target.framebufferHeight = space.pixelHeight;
    const Rect box = space.PixelBox();
    target.viewportX = static_cast<int>(std::lround(box.x));
    target.viewportY = static_cast<int>(std::lround(box.y));
    target.viewportWidth = static_cast<int>(std::lround(box.w));
    target.viewportHeight = static_cast<int>(std::lround(box.h));
    renderer_.BeginFrame(frame.camera, frame.environment, target);
    if (frame.hasCamera) {
        for (const MeshItem& m : frame.meshes) {
            if (m.primitive == hm::Primitive::HeightField && m.modelName.empty()) {
                for (MeshId patch : TerrainFor(m)) renderer_.Draw(patch, m.toWorld, m.color, m.emissive);
            } else {
                renderer_.Draw(MeshFor(m), m.toWorld, m.color, m.emissive, m.noticeable);
            }
        }
        if (particles && particles->Living() > 0) {
            if (!particles_) particles_ = std::make_unique<ParticleDrawer>(renderer_);
            particles_->Draw(*particles);
        }
        if (translucentBox) renderer_.Draw(Primitive::Box, *translucentBox, {1, 1, 1, 0.5f});
    }
    renderer_.EndFrame();
}

void SceneDrawer::DrawTurnHint(const UiSpace& space) {
    const glm::vec2 top = space.ToUi({0, 0});
    const float barHeight = -top.y;
    const Rect above{top.x, top.y, space.screen.w, barHeight};
    const Rect below{top.x, space.screen.Bottom(), space.screen.w, barHeight};
    for (const Rect& bar : {above, below}) ui_.FillRect(bar, {0.02f, 0.03f, 0.04f, 1});
    TextStyle style;
    style.size = std::min(96.0f, barHeight * 0.16f);
    style.color = {0.95f, 0.62f, 0.1f, 1};
    style.horizontal = HAlign::Center;
    style.vertical = VAlign::Middle;
    style.wrap = true;
    const Rect text{above.x + above.w * 0.08f, above.y + barHeight * 0.45f, above.w * 0.84f,
                    barHeight * 0.45f};
    ui_.DrawText("Turn your device sideways to play", text, style);
    TextStyle phone = style;  // a phone and a turning arrow, from the icon font
    phone.size = style.size * 2.2f;
    phone.wrap = false;
    const Rect icon{above.x, above.y + barHeight * 0.1f, above.w, barHeight * 0.35f};
    ui_.DrawText("\uf10b  \uf01e", icon, phone);
}

void SceneDrawer::DrawUi(const UiItem& item) {
    const Rect& r = item.rect;
    ui_.SetRotation(item.rotation);
    switch (item.kind) {
        case UiItemKind::Panel:
            ui_.FillImage(r, item.color, item.fill, item.fillAmount, item.cornerRadius);
            break;
        case UiItemKind::Text:
            ui_.DrawText(item.text, r, item.textStyle);
            break;
        case UiItemKind::Slider: {
            // A 40-high rect gives a 12-high track and a 32-wide knob; at 20 high the track stops
            // at its minimum of 8 and the knob is 16.
            float track = std::max(8.0f, r.h * 0.3f);
            Rect bar{r.x, r.y + (r.h - track) * 0.5f, r.w, track};
            ui_.FillRect(bar, {0.15f, 0.17f, 0.2f, 0.9f}, track * 0.5f);
            ui_.FillImage(bar, {0.98f, 0.72f, 0.1f, 1}, FillMethod::Horizontal, item.sliderFraction,
                          track * 0.5f);
            float knob = std::max(track * 1.8f, r.h * 0.8f);
            // The clamp keeps the knob's centre on the track; at either end half the knob reaches
            // past the rect.
            float cx = r.x + r.w * std::clamp(item.sliderFraction, 0.0f, 1.0f);
            ui_.FillRect({cx - knob * 0.5f, r.y + (r.h - knob) * 0.5f, knob, knob}, {1, 1, 1, 1},
                         knob * 0.5f);
            break;
        }
        case UiItemKind::Minimap:
            DrawMinimap(ui_, r, item.minimap);
            break;
    }
}

}  // namespace hm::frontend
