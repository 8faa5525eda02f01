#include "frontend/gl/renderer3d.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/gl/gl_program.h"

namespace hm::frontend {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 iModel;      // 2..5
layout(location = 6) in mat3 iNormal;     // 6..8
layout(location = 9) in vec4 iColor;
layout(location = 10) in float iEmissive;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vEmissive;
void main() {
    vec4 world = iModel * vec4(aPosition, 1.0);
    vNormal = iNormal * aNormal;
    vColor = iColor;
    vEmissive = iEmissive;
    gl_Position = uViewProjection * world;
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in float vEmissive;
uniform vec3 uAmbient;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uLightOn;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0) * uLightOn;
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse) + vColor.rgb * vEmissive;
    fragColor = vec4(lit, vColor.a);
}
)";

struct Instance {
    float model[16];
    float normal[9];
    float color[4];
    float emissive;
};

struct GpuMesh {
    GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0;
    GLsizei indexCount = 0;
};

struct PendingDraw {
    uint32_t mesh;
    float depth;  // squared distance from the camera, for translucent ordering
    Instance instance;
};

}  // namespace

struct Renderer3D::Impl {
    GlProgram program;
    GLuint instanceBuffer = 0;
    size_t instanceCapacity = 0;
    std::unordered_map<uint32_t, GpuMesh> meshes;
    uint32_t nextMesh = 1;
    MeshId primitives[kPrimitiveCount];
    std::vector<PendingDraw> opaque, translucent;
    std::vector<Instance> upload;
    Camera camera;
    bool inFrame = false;

    ~Impl() {
        for (auto& [id, m] : meshes) Release(m);
        if (instanceBuffer) glDeleteBuffers(1, &instanceBuffer);
    }

    static void Release(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vertexBuffer);
        glDeleteBuffers(1, &m.indexBuffer);
    }

    // Points the per-instance attributes of the bound vertex array at instance `first` of the buffer.
    void BindInstances(size_t first) const {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        const GLsizei stride = sizeof(Instance);
        const size_t base = first * sizeof(Instance);
        auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
        for (int c = 0; c < 4; ++c)
            glVertexAttribPointer(2 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, model) + c * 4 * sizeof(float)));
        for (int c = 0; c < 3; ++c)
            glVertexAttribPointer(6 + c, 3, GL_FLOAT, GL_FALSE, stride,
                                  at(offsetof(Instance, normal) + c * 3 * sizeof(float)));
        glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, color)));
        glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, stride, at(offsetof(Instance, emissive)));
    }

    // Draws runs of equal meshes from `draws`, whose instances start at `first` in the buffer.
    void Submit(const std::vector<PendingDraw>& draws, size_t first, DrawStats& stats) {
        size_t i = 0;
        while (i < draws.size()) {
            size_t j = i + 1;
            while (j < draws.size() && draws[j].mesh == draws[i].mesh) ++j;
            auto it = meshes.find(draws[i].mesh);
            if (it != meshes.end()) {
                glBindVertexArray(it->second.vao);
                BindInstances(first + i);
                glDrawElementsInstanced(GL_TRIANGLES, it->second.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(j - i));
                stats.batches++;
                stats.triangles += static_cast<int>(it->second.indexCount / 3 * (j - i));
            }
            i = j;
        }
    }
};

Renderer3D::Renderer3D() : impl_(std::make_unique<Impl>()) {}
Renderer3D::~Renderer3D() = default;

bool Renderer3D::Init(std::string* error) {
    if (!impl_->program.Build(kVertexShader, kFragmentShader, error)) return false;
    glGenBuffers(1, &impl_->instanceBuffer);
    for (int p = 0; p < kPrimitiveCount; ++p)
        impl_->primitives[p] = CreateMesh(MakePrimitive(static_cast<Primitive>(p)));
    return true;
}

MeshId Renderer3D::PrimitiveMesh(Primitive p) const {
    return impl_->primitives[static_cast<int>(p)];
}

MeshId Renderer3D::CreateMesh(const MeshData& mesh) {
    GpuMesh m;
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &m.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    for (GLuint a = 2; a <= 10; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    MeshId id{impl_->nextMesh++};
    impl_->meshes[id.value] = m;
    return id;
}

void Renderer3D::DestroyMesh(MeshId id) {
    auto it = impl_->meshes.find(id.value);
    if (it == impl_->meshes.end()) return;
    Impl::Release(it->second);
    impl_->meshes.erase(it);
}

void Renderer3D::BeginFrame(const Camera& camera, const Environment& env, const RenderTarget& target) {
    Impl& s = *impl_;
    s.camera = camera;
    s.opaque.clear();
    s.translucent.clear();
    s.inFrame = true;
    stats_ = {};

    int vw = target.viewportWidth > 0 ? target.viewportWidth : target.framebufferWidth;
    int vh = target.viewportHeight > 0 ? target.viewportHeight : target.framebufferHeight;
    int glY = target.framebufferHeight - target.viewportY - vh;  // GL counts rows from the bottom
    glViewport(target.viewportX, glY, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(target.viewportX, glY, vw, vh);
    GLbitfield clear = 0;
    if (target.clearColor) {
        glClearColor(env.skyColor.r, env.skyColor.g, env.skyColor.b, 1.0f);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (target.clearDepth) {
        glDepthMask(GL_TRUE);
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);

    glUseProgram(s.program.Id());
    glm::mat4 viewProjection = camera.Projection(static_cast<float>(vw) / std::max(vh, 1)) * camera.View();
    glUniformMatrix4fv(s.program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(s.program.Uniform("uAmbient"), 1, glm::value_ptr(env.ambientColor));
    glm::vec3 dir =
        glm::length(env.lightDirection) > 1e-6f ? glm::normalize(env.lightDirection) : glm::vec3{0, -1, 0};
    glUniform3fv(s.program.Uniform("uLightDirection"), 1, glm::value_ptr(dir));
    glm::vec3 light = env.lightColor * env.lightIntensity;
    glUniform3fv(s.program.Uniform("uLightColor"), 1, glm::value_ptr(light));
    glUniform1f(s.program.Uniform("uLightOn"), env.lightEnabled ? 1.0f : 0.0f);
}

void Renderer3D::Draw(MeshId mesh, const glm::mat4& model, const glm::vec4& color, float emissive) {
    Impl& s = *impl_;
    if (!s.inFrame || !mesh.Valid()) return;
    stats_.draws++;
    PendingDraw d;
    d.mesh = mesh.value;
    std::copy_n(glm::value_ptr(model), 16, d.instance.model);
    glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
    std::copy_n(glm::value_ptr(normal), 9, d.instance.normal);
    std::copy_n(glm::value_ptr(color), 4, d.instance.color);
    d.instance.emissive = std::max(0.0f, emissive);
    glm::vec3 offset = glm::vec3(model[3]) - s.camera.position;
    d.depth = glm::dot(offset, offset);
    (color.a < 1.0f ? s.translucent : s.opaque).push_back(d);
}

void Renderer3D::EndFrame() {
    Impl& s = *impl_;
    if (!s.inFrame) return;
    s.inFrame = false;
    std::stable_sort(s.opaque.begin(), s.opaque.end(),
                     [](const PendingDraw& a, const PendingDraw& b) { return a.mesh < b.mesh; });
    std::stable_sort(s.translucent.begin(), s.translucent.end(),
                     [](const PendingDraw& a, const PendingDraw& b) { return a.depth > b.depth; });
    s.upload.clear();
    for (const auto& d : s.opaque) s.upload.push_back(d.instance);
    for (const auto& d : s.translucent) s.upload.push_back(d.instance);
    if (s.upload.empty()) return;

    glBindBuffer(GL_ARRAY_BUFFER, s.instanceBuffer);
    size_t bytes = s.upload.size() * sizeof(Instance);
    if (bytes > s.instanceCapacity) {
        s.instanceCapacity = std::max(bytes, s.instanceCapacity * 2);
    }
    // Orphan the old storage so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s.instanceCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s.upload.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes keep cross(b - a, c - a) pointing outwards; through the left-handed view such a face
    // runs clockwise on screen when it faces the camera.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    s.Submit(s.opaque, 0, stats_);

    if (!s.translucent.empty()) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        s.Submit(s.translucent, s.opaque.size(), stats_);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace hm::frontend
