#include "frontend/gl/renderer3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/gl/draw_list.h"
#include "frontend/gl/gl_api.h"
#include "frontend/gl/gl_program.h"
#include "frontend/gl/scene_shaders.h"
#include "frontend/gl/shadow_map.h"
#include "frontend/surface_textures.h"

namespace hm::frontend {
namespace {

constexpr int kSurfaceTextureSize = 256;
constexpr int kSurfaceLayers = static_cast<int>(SurfaceTexture::Count);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
constexpr int kSurfaceNice = 10;  // the texture workers' niceness
#endif
constexpr GLuint kFirstInstanceAttribute = 5;
constexpr GLuint kLastInstanceAttribute = 13;
// The opaque scene goes to the GPU in this many parts (see Submit): a fifth faster in the city on
// a software renderer than in one.
constexpr int kOpaqueParts = 4;

// A mesh on the GPU; its shape for the draw list is kept beside it.
struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

// Colours as authored into light, gamma 2 like the shaders.
glm::vec3 Linear(glm::vec3 srgb) {
    glm::vec3 c = glm::max(srgb, glm::vec3(0.0f));
    return c * c;
}

void SetVec3(const GlProgram& p, const char* name, glm::vec3 v) {
    glUniform3fv(p.Uniform(name), 1, glm::value_ptr(v));
}

// The sky, sun and ambient colours every program that shows the sky shares (linear).
struct SkyLight {
    glm::vec3 sunDirection{0, 1, 0}, sunColor{0.0f}, zenith, horizon, ground, ambientSky, ambientGround;
};

SkyLight SkyFor(const Environment& env) {
    SkyLight s;
    glm::vec3 sky = Linear(env.skyColor);
    s.zenith = sky * 0.8f;
    s.horizon = glm::mix(sky, glm::vec3(0.85f, 0.88f, 0.92f), 0.5f);
    s.ground = glm::vec3(0.16f, 0.15f, 0.13f);
    if (env.lightEnabled && glm::length(env.lightDirection) > 1e-6f) {
        s.sunDirection = -glm::normalize(env.lightDirection);
        s.sunColor = Linear(env.lightColor) * env.lightIntensity * 2.2f;
    }
    // The ambient colour lights faces turned to the sky; those turned to the ground get its bounce.
    glm::vec3 ambient = Linear(env.ambientColor) * 1.6f;
    s.ambientSky = ambient * glm::mix(glm::vec3(1.0f), glm::normalize(sky + 0.05f) * 1.6f, 0.3f);
    s.ambientGround = ambient * 0.45f;
    return s;
}

void UseSky(const GlProgram& p, const SkyLight& s) {
    SetVec3(p, "uSunDirection", s.sunDirection);
    SetVec3(p, "uSunColor", s.sunColor);
    SetVec3(p, "uSkyZenith", s.zenith);
    SetVec3(p, "uSkyHorizon", s.horizon);
    SetVec3(p, "uGroundColor", s.ground);
}

}  // namespace

struct Renderer3D::Impl {
    GlProgram sky, shadow;
    // The scene's programs by shadow taps and textures, each built the first time it is drawn with;
    // `scene` is the one this frame draws with.
    std::map<std::pair<int, bool>, std::unique_ptr<GlProgram>> scenePrograms;
    const GlProgram* scene = nullptr;
    // The soft particles' programs by shadow taps, built alike; `soft` is this frame's (or none).
    std::map<int, std::unique_ptr<GlProgram>> softPrograms;
    const GlProgram* soft = nullptr;
    std::unordered_set<uint32_t> softMeshes;  // drawn with it
    GLuint instanceBuffer = 0, skyVao = 0, surfaces = 0;
    bool baseInstance = false;
    size_t instanceCapacity = 0;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    MeshShapes shapes;  // by the same ids
    uint32_t nextMesh = 1;
    MeshId primitives[kPrimitiveCount];
    RenderQuality quality;
    ShadowMap shadowMap;

    // This frame.
    Camera camera;
    Environment environment;
    RenderTarget target;
    glm::mat4 viewProjection{1.0f};
    DrawList list;
    bool inFrame = false;
    bool surfacesStarted = false;
    std::vector<std::future<std::vector<uint8_t>>> surfaceTexels;  // by layer, until uploaded

    ~Impl() {
        for (auto& [id, m] : meshes) Release(m);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
        if (skyVao) glDeleteVertexArrays(1, &skyVao);
        if (surfaces) glDeleteTextures(1, &surfaces);
    }

    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }

    // The surface textures are worked out from noise on worker threads, one a layer, from the
    // start screen's first picture on (StartSurfaces); they go to the GPU the first time a scene is
    // drawn with them, so the first picture waits for none of it and shares no cores with it.
    void MakeSurfaceArray() {
        glGenTextures(1, &surfaces);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSurfaceTextureSize, kSurfaceTextureSize,
                     kSurfaceLayers, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    }

    void StartSurfaces() {
        if (surfacesStarted) return;
        surfacesStarted = true;
        // A browser page has no threads of its own: there each layer is made when first needed.
#ifdef __EMSCRIPTEN__
        constexpr std::launch kMaking = std::launch::deferred;
#else
        constexpr std::launch kMaking = std::launch::async;
#endif
        auto make = [](SurfaceTexture layer) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
            // Below the frame loop: on a machine of few cores the screens keep their frames.
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kSurfaceNice);
#endif
            return MakeSurfaceTexture(layer, kSurfaceTextureSize);
        };
        for (int layer = 0; layer < kSurfaceLayers; ++layer)
            surfaceTexels.push_back(std::async(kMaking, make, static_cast<SurfaceTexture>(layer)));
    }

    void FinishSurfaces() {
        StartSurfaces();
        if (surfaceTexels.empty()) return;
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
        for (int layer = 0; layer < kSurfaceLayers; ++layer) {
            std::vector<uint8_t> texels = surfaceTexels[static_cast<size_t>(layer)].get();
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSurfaceTextureSize, kSurfaceTextureSize, 1,
                            GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
        surfaceTexels.clear();
    }

    // Blending between mip levels and sharper textures at grazing angles cost every pixel: only
    // the presets that ask for them get them.
    void ApplyFiltering() const {
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
        bool fine = quality.trilinear;
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                        fine ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
        if (HasGlExtension("GL_EXT_texture_filter_anisotropic")) {
            GLfloat most = 1;
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
            glTexParameterf(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::clamp(quality.anisotropy, 1.0f, most));
        }
        glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    }

    // Points the per-instance attributes of the bound vertex array at instance `first` of the buffer.
    void BindInstances(size_t first) const {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = sizeof(Instance);
        const size_t base = first * sizeof(Instance);
        auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(
                5 + c, 4, GL_FLOAT, GL_FALSE, stride,
                at(offsetof(Instance, toWorld) + static_cast<size_t>(c) * 4 * sizeof(float)));
        for (int c = 0; c < 3; ++c)
            glVertexAttribPointer(
                9 + c, 3, GL_FLOAT, GL_FALSE, stride,
                at(offsetof(Instance, normal) + static_cast<size_t>(c) * 3 * sizeof(float)));
        glVertexAttribPointer(12, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        glVertexAttribPointer(13, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissive)));
    }

    size_t TrianglesOf(const ListedDraw& d) const {
        auto it = meshes.find(d.mesh);
        return it == meshes.end() ? 0 : static_cast<size_t>(it->second.indexCount / 3);
    }

    // Draws runs of equal meshes from `draws`, whose instances start at `first` in the buffer; for
    // the `picture`, a run of a soft mesh with the soft particles' program and the others with the
    // scene's (for the shadow map, with the program in use). With `parts` above 1 the draws are handed over
    // in that many parts of about equal triangles: a software renderer then shades one part's pixels on its
    // threads while this thread still sets up the triangles of the next.
    void Submit(const std::vector<ListedDraw>& draws, size_t first, bool picture, int& batches,
                int* triangles, int parts = 1) {
        const GlProgram* inUse = nullptr;
        size_t total = 0;
        if (parts > 1)
            for (const ListedDraw& d : draws) total += TrianglesOf(d);
        const size_t part = parts > 1 ? total / static_cast<size_t>(parts) + 1 : 0;
        size_t sent = 0;
        size_t i = 0;
        while (i < draws.size()) {
            size_t j = i + 1;
            while (j < draws.size() && draws[j].mesh == draws[i].mesh) ++j;
            auto it = meshes.find(draws[i].mesh);
            if (it != meshes.end()) {
                if (picture) {
                    const GlProgram* wanted = soft && softMeshes.count(draws[i].mesh) ? soft : scene;
                    if (wanted != inUse) glUseProgram(wanted->Id());
                    inUse = wanted;
                }
                glBindVertexArray(it->second.vao);
#ifndef __EMSCRIPTEN__
                if (baseInstance) {
                    // The mesh's instance attributes point at the start of the buffer for good.
                    glDrawElementsInstancedBaseInstance(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT,
                                                        nullptr, static_cast<GLsizei>(j - i),
                                                        static_cast<GLuint>(first + i));
                } else
#endif
                {
                    BindInstances(first + i);
                    glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr,
                                            static_cast<GLsizei>(j - i));
                }
                batches++;
                const size_t run = static_cast<size_t>(it->second.indexCount / 3) * (j - i);
                if (triangles) *triangles += static_cast<int>(run);
                if (part && sent / part != (sent + run) / part && j < draws.size()) glFlush();
                sent += run;
            }
            i = j;
        }
    }

    void DrawShadowMap(size_t first, DrawStats& stats) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.Framebuffer());
        glViewport(0, 0, shadowMap.Size(), shadowMap.Size());
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glUseProgram(shadow.Id());
        glUniformMatrix4fv(shadow.Uniform("uLightViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(shadowMap.LightViewProjection()));
        // Back faces into the map: the lit faces then never shadow themselves.
        glCullFace(GL_FRONT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1.5f, 2.0f);
        Submit(list.Casters(), first, false, stats.shadowBatches, nullptr);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glCullFace(GL_BACK);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // behindScene: drawn after the opaque scene at the far plane, so that only the pixels the scene
    // left empty are shaded; otherwise over the whole viewport.
    void DrawSky(const SkyLight& light, bool behindScene) {
        glUseProgram(sky.Id());
        glUniformMatrix4fv(sky.Uniform("uInverseViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(glm::inverse(viewProjection)));
        SetVec3(sky, "uCameraPosition", camera.position);
        UseSky(sky, light);
        if (behindScene) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
    }

    // The scene's program for these choices; nullptr (and `error` said) when it does not build.
    const GlProgram* SceneProgram(int shadowTaps, bool textures, std::string* error) {
        auto& program = scenePrograms[{shadowTaps, textures}];
        if (!program) {
            auto built = std::make_unique<GlProgram>();
            if (!built->Build(shaders::SceneVertex().c_str(),
                              shaders::SceneFragment(shadowTaps, textures).c_str(), error))
                return nullptr;
            program = std::move(built);
        }
        return program.get();
    }

    const GlProgram* SoftProgram(int shadowTaps, std::string* error) {
        auto& program = softPrograms[shadowTaps];
        if (!program) {
            auto built = std::make_unique<GlProgram>();
            if (!built->Build(shaders::SoftVertex(shadowTaps).c_str(), shaders::SoftFragment().c_str(),
                              error))
                return nullptr;
            program = std::move(built);
        }
        return program.get();
    }

    // Sets this frame's programs and their view, light, fog and shadow uniforms.
    void UseScene(const SkyLight& light) {
        if (!list.Opaque().empty() || !list.Translucent().empty()) FinishSurfaces();
        std::string unused;
        const int taps = list.ShadowPass() ? quality.shadowTaps : 0;
        const GlProgram* wanted = SceneProgram(taps, quality.textures, &unused);
        if (wanted) scene = wanted;         // else the one built at start-up, which always builds
        soft = SoftProgram(taps, &unused);  // none: they are drawn with the scene's
        SetSceneUniforms(*scene, light);
        if (soft) SetSceneUniforms(*soft, light);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowMap.Texture());
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces);
    }

    void SetSceneUniforms(const GlProgram& p, const SkyLight& light) const {
        glUseProgram(p.Id());
        glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
        SetVec3(p, "uCameraPosition", camera.position);
        UseSky(p, light);
        SetVec3(p, "uAmbientSky", light.ambientSky);
        SetVec3(p, "uAmbientGround", light.ambientGround);
        float fog = quality.drawDistance * 0.35f;  // half way at this distance, nine tenths at the end
        glUniform1f(p.Uniform("uFogScale"), 1.0f / (fog * fog));
        SetVec3(p, "uFogColour", light.horizon);
        glUniform1i(p.Uniform("uSurfaces"), 0);
        glUniform1i(p.Uniform("uShadowMap"), 1);
        glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE,
                           glm::value_ptr(shadowMap.TextureMatrix()));
        glUniform1f(p.Uniform("uShadowNormalOffset"), shadowMap.TexelMetres() * 1.5f);
        float texel = 1.0f / static_cast<float>(std::max(shadowMap.Size(), 1));
        glUniform2f(p.Uniform("uShadowTexel"), texel, texel);
    }
};

Renderer3D::Renderer3D() : impl_(std::make_unique<Impl>()) {}
Renderer3D::~Renderer3D() = default;

bool Renderer3D::Init(std::string* error) {
    Impl& s = *impl_;
    // The plainest program is built now, so that a driver that cannot build the scene's shaders
    // fails here and every frame has one to fall back on; the variants a quality draws with are
    // built by Prepare during a load, or by the first frame that needs them.
    s.scene = s.SceneProgram(0, false, error);
    if (!s.scene || !s.sky.Build(shaders::SkyVertex().c_str(), shaders::SkyFragment().c_str(), error) ||
        !s.shadow.Build(shaders::ShadowVertex().c_str(), shaders::ShadowFragment().c_str(), error))
        return false;
    glGenBuffers(1, &s.instanceBuffer);
    // Drawing from an instance offset spares re-pointing nine attributes before every draw call.
    s.baseInstance = HasBaseInstance();
    glGenVertexArrays(1, &s.skyVao);
    s.MakeSurfaceArray();
    SetQuality(s.quality);
    for (int p = 0; p < kPrimitiveCount; ++p)
        s.primitives[p] = CreateMesh(MakePrimitive(static_cast<Primitive>(p)));
    return true;
}

void Renderer3D::SetQuality(const RenderQuality& quality) {
    Impl& s = *impl_;
    s.quality = quality;
    if (!s.surfaces) return;  // before Init: applied there
    if (quality.shadowMapSize > 0 && !s.shadowMap.Resize(quality.shadowMapSize)) s.quality.shadowMapSize = 0;
    s.ApplyFiltering();
}

void Renderer3D::StartSurfaces() {
    impl_->StartSurfaces();
}

void Renderer3D::Prepare() {
    Impl& s = *impl_;
    s.FinishSurfaces();
    std::string unused;
    s.SceneProgram(0, s.quality.textures, &unused);
    s.SoftProgram(0, &unused);
    if (s.quality.shadowMapSize > 0) {
        s.SceneProgram(s.quality.shadowTaps, s.quality.textures, &unused);
        s.SoftProgram(s.quality.shadowTaps, &unused);
    }
}

const RenderQuality& Renderer3D::Quality() const {
    return impl_->quality;
}

MeshId Renderer3D::PrimitiveMesh(Primitive p) const {
    return impl_->primitives[static_cast<int>(p)];
}

MeshId Renderer3D::CreateMesh(const MeshData& mesh) {
    GpuMesh m;
    MeshShape shape;
    glm::vec3 lo(0.0f), hi(0.0f);
    if (!mesh.vertices.empty()) lo = hi = mesh.vertices[0].position;
    for (const MeshVertex& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    shape.centre = (lo + hi) * 0.5f;
    shape.radius = glm::length(hi - lo) * 0.5f;

    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(MeshVertex, position));
    attribute(1, 3, offsetof(MeshVertex, normal));
    attribute(2, 2, offsetof(MeshVertex, uv));
    attribute(3, 3, offsetof(MeshVertex, color));
    // tint, shine, glow and texture lie side by side: one vec4.
    static_assert(offsetof(MeshVertex, texture) == offsetof(MeshVertex, tint) + 3 * sizeof(float));
    attribute(4, 4, offsetof(MeshVertex, tint));
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    for (GLuint a = kFirstInstanceAttribute; a <= kLastInstanceAttribute; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    if (impl_->baseInstance) impl_->BindInstances(0);
    glBindVertexArray(0);
    MeshId id{impl_->nextMesh++};
    impl_->meshes[id.value] = m;
    impl_->shapes[id.value] = shape;
    return id;
}

void Renderer3D::DestroyMesh(MeshId id) {
    auto it = impl_->meshes.find(id.value);
    if (it == impl_->meshes.end()) return;
    Impl::Release(it->second);
    impl_->meshes.erase(it);
    impl_->shapes.erase(id.value);
    impl_->softMeshes.erase(id.value);
}

void Renderer3D::SetDistantForm(MeshId mesh, MeshId distant, float beyondMetres) {
    auto it = impl_->shapes.find(mesh.value);
    if (it == impl_->shapes.end() || !impl_->shapes.count(distant.value) || distant.value == mesh.value)
        return;
    it->second.distant = distant.value;
    it->second.distantBeyond = std::max(0.0f, beyondMetres);
}

void Renderer3D::SetSoft(MeshId mesh) {
    if (impl_->shapes.count(mesh.value)) impl_->softMeshes.insert(mesh.value);
}

void Renderer3D::SetShadowForm(MeshId mesh, MeshId form) {
    auto it = impl_->shapes.find(mesh.value);
    if (it != impl_->shapes.end() && impl_->shapes.count(form.value)) it->second.shadowForm = form.value;
}

void Renderer3D::SetCastsNoShadow(MeshId mesh) {
    auto it = impl_->shapes.find(mesh.value);
    if (it != impl_->shapes.end()) it->second.castsShadow = false;
}

void Renderer3D::BeginFrame(const Camera& camera, const Environment& env, const RenderTarget& target) {
    Impl& s = *impl_;
    s.camera = camera;
    // Nothing past the draw distance is drawn; the fog has closed in before it.
    s.camera.farPlane = std::max(s.camera.nearPlane + 1, std::min(camera.farPlane, s.quality.drawDistance));
    s.environment = env;
    s.target = target;
    s.inFrame = true;
    stats_ = {};

    int vw = target.viewportWidth > 0 ? target.viewportWidth : target.framebufferWidth;
    int vh = target.viewportHeight > 0 ? target.viewportHeight : target.framebufferHeight;
    s.viewProjection = s.camera.Projection(static_cast<float>(vw) / std::max(vh, 1)) * s.camera.View();
    const bool shadows = DrawList::SunCastsShadows(env, s.quality);
    s.list.Begin(s.viewProjection, s.camera.position, s.quality, shadows ? &s.shadowMap : nullptr);
    if (shadows) {
        glm::vec3 forward = s.camera.rotation * glm::vec3(0, 0, 1);
        forward.y = 0;
        float along = glm::length(forward) > 1e-3f ? 0.5f * s.quality.shadowRange : 0.0f;
        glm::vec3 centre =
            s.camera.position + (along > 0 ? glm::normalize(forward) * along : glm::vec3(0.0f));
        s.shadowMap.Aim(env.lightDirection, centre, s.quality.shadowRange);
    }
}

void Renderer3D::Draw(MeshId mesh, const glm::mat4& toWorld, const glm::vec4& color, float emissive,
                      bool noticeable) {
    Impl& s = *impl_;
    if (!s.inFrame || !mesh.Valid() || !s.shapes.count(mesh.value)) return;
    stats_.draws++;
    if (!s.list.Add(mesh.value, s.shapes, toWorld, color, emissive, noticeable)) stats_.culled++;
}

void Renderer3D::DrawBatch(MeshId mesh, const std::vector<BatchItem>& items) {
    Impl& s = *impl_;
    if (!s.inFrame || !mesh.Valid() || !s.shapes.count(mesh.value)) return;
    stats_.draws += static_cast<int>(items.size());
    stats_.culled += static_cast<int>(items.size()) - s.list.AddGroup(mesh.value, s.shapes, items);
}

void Renderer3D::EndFrame() {
    Impl& s = *impl_;
    if (!s.inFrame) return;
    s.inFrame = false;
    s.list.Finish();
    const std::vector<Instance>& upload = s.list.Upload();
    if (!upload.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
        size_t bytes = upload.size() * sizeof(Instance);
        if (bytes > s.instanceCapacity) s.instanceCapacity = std::max(bytes, s.instanceCapacity * 2);
        // Orphan the old storage so the driver need not wait for last frame's draws.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload.data());
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes keep cross(b - a, c - a) pointing outwards; through the left-handed view such a face
    // runs clockwise on screen when it faces the camera (the light's view keeps the same hand).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    if (s.list.ShadowPass()) s.DrawShadowMap(s.list.CastersFirst(), stats_);

    const RenderTarget& target = s.target;
    int vw = target.viewportWidth > 0 ? target.viewportWidth : target.framebufferWidth;
    int vh = target.viewportHeight > 0 ? target.viewportHeight : target.framebufferHeight;
    int glY = target.framebufferHeight - target.viewportY - vh;  // GL counts rows from the bottom
    glViewport(target.viewportX, glY, vw, vh);
    if (target.clearDepth) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(target.viewportX, glY, vw, vh);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    SkyLight light = SkyFor(s.environment);
    // The sky fills what the scene leaves empty; without a fresh depth buffer it cannot tell where
    // that is and paints the viewport first.
    const bool skyBehind = target.clearColor && target.clearDepth;
    if (target.clearColor && !skyBehind) s.DrawSky(light, false);

    glEnable(GL_DEPTH_TEST);
    s.UseScene(light);
    s.Submit(s.list.Opaque(), 0, true, stats_.batches, &stats_.triangles, kOpaqueParts);
    if (skyBehind) s.DrawSky(light, true);
    if (!s.list.Translucent().empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        s.Submit(s.list.Translucent(), s.list.TranslucentFirst(), true, stats_.batches, &stats_.triangles);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace hm::frontend
