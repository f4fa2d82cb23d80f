// GlRenderer: the OpenGL 3.3 scene renderer (see the header for what it draws and how it
// keeps the cost down).
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/WorldImage.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/procgen/TerrainChunk.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"
#include "engine/render/RenderSkip.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace wk {
namespace {

struct GpuVertex {
    float p[3];
    float n[3];
    std::uint8_t c[4];
    float uv[2];
    std::uint8_t pattern[4];
};
static_assert(sizeof(GpuVertex) == 40);

struct Instance {
    Mat4 model;
    Vec4 tint;
    Vec4 pattern;  // already /255
};

// Meshes up to this size drawn by one renderer go to the CPU batch instead of a draw of their own.
constexpr std::size_t kBatchVertexLimit = 1500;
constexpr int kMaxPointLights = 4;
// Beyond this (over the quality's LOD scale) a body pattern is a few pixels of noise.
constexpr float kPatternDistance = 64.0f;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

void SetVertexLayout(bool withPattern) {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, p)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, c)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    if (withPattern) {
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, pattern)));
    }
}

// Points the per-instance attributes at `first` in the bound instance buffer.
void SetInstanceLayout(std::size_t first) {
    const auto stride = static_cast<GLsizei>(sizeof(Instance));
    const std::size_t base = first * sizeof(Instance);
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(4 + i));
        glVertexAttribPointer(static_cast<GLuint>(4 + i), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + sizeof(Vec4) * i));
        glVertexAttribDivisor(static_cast<GLuint>(4 + i), 1);
    }
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, tint)));
    glVertexAttribDivisor(8, 1);
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Instance, pattern)));
    glVertexAttribDivisor(9, 1);
}

Vec4 PatternOf(const MeshRenderer& r) {
    const Material* body = r.materials.empty() ? nullptr : r.materials[0].get();
    const Material* over = r.materials.size() > 1 ? r.materials[1].get() : body;
    Vec4 out(0.0f);
    if (body && body->bodyTexture.patternId >= 0) out.x = static_cast<float>(body->bodyTexture.patternId + 1);
    if (over) {
        const TextureSlot& t = over->tattoo.patternId >= 0 ? over->tattoo : (over != body ? over->bodyTexture : over->tattoo);
        if (t.patternId >= 0) {
            out.y = static_cast<float>(t.patternId + 1);
            out.z = std::clamp(t.scale * 32.0f, 1.0f, 255.0f);
            out.w = std::clamp(glm::dot(Vec3(t.tint), Vec3(0.3f, 0.59f, 0.11f)), 0.0f, 1.0f) * 255.0f;
        }
    }
    return out;
}

}  // namespace

struct GlRenderer::Impl {
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = ~0ull;
        bool smooth = false;  // uploaded with the smooth normals
        std::weak_ptr<Mesh> owner;
        long long lastFrame = 0;
    };
    struct Item {
        Mesh* mesh;
        const MeshPtr* ptr;  // the renderer's mesh or the chunk's level; lives through the frame
        const Material* material;
        const MeshRenderer* renderer;
        Mat4 model;
        float distance;
        bool inLight;  // a caster whose bounds meet the shadow map's box
        bool inShadowBox;  // its bounds meet the box the shadow map covers
        bool terrain;      // a terrain chunk
    };
    struct Group {
        Mesh* mesh;
        const MeshPtr* ptr;
        const Material* material;
        std::size_t firstInstance;
        std::size_t count;
        bool transparent;
        bool patterned = false;
        float nearest = 1e30f;
        bool casts = true;
        bool inShadowBox = false;  // some instance can receive a shadow from the map
        bool wet = false;          // some instance reaches below a water surface in view
        std::size_t shadowCount = 0;  // the first shadowCount instances are drawn into the shadow map
    };

    bool initialised = false;
    bool broken = false;
    // Draws can start at an instance of the bound instance buffer (GL 4.2): a group's draw
    // then changes no vertex state but the mesh.
    bool baseInstance = false;
    // The uniforms set on each lit or mesh program this camera: the scene's once, when the
    // program is first used (most of the variants draw nothing in a given view), and the
    // group's only when they differ from the group before (each change costs the driver a
    // constant upload at the next draw).
    struct GroupUniforms {
        bool scene = false;
        Vec3 emission{-1.0f};
    };
    // This camera's scene uniforms, which every surface program reads.
    struct SceneUniforms {
        Mat4 viewProj{1.0f}, shadowMatrix{0.0f};
        Vec3 camPos{0.0f}, sunDir{0.0f}, sunColor{0.0f};
        Vec4 fog{0.0f};
        int pointCount = 0, shadowMode = 0;
        Vec4 pointPos[kMaxPointLights];
        Vec3 pointColor[kMaxPointLights];
    } scene;
    std::unordered_map<const GlProgram*, GroupUniforms> groupUniforms;
    int width = 1280, height = 720;
    GlProgram unlit, lava, depth, sky, particles, fxaa;
    GlProgram water[2];     // [receives the sun's shadow]
    GlProgram lit[3][2][2];  // [shadow mode: none, hard, soft][patterns][underwater tint]
    int shadowModeNow = 0;
    GlProgram* current = nullptr;
    GLuint instanceBuffer = 0, batchVao = 0, batchVbo = 0, skyVao = 0, particleVao = 0, particleVbo = 0;
    // Two shadow maps: the frame's surfaces read the one drawn the frame before while this
    // frame's is drawn into the other after them, so the driver never has to finish a map
    // before the surfaces that read it can be handed over (a software rasterizer would make
    // the game wait for it).
    GLuint shadowFbo[2] = {0, 0}, shadowTex[2] = {0, 0};
    int shadowRead = 0;  // the map this frame's surfaces read
    int shadowSize = 0;
    // The scene's own target when it is drawn below the window's size; lives until the
    // size changes. target is what the cameras draw into (0: the window).
    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    // The edge-smoothed copy of the scene (same size), made only when asked for.
    GLuint edgeFbo = 0, edgeColor = 0;
    bool edgeRefused = false;  // the driver would not make it: not asked again
    int sceneW = 0, sceneH = 0;
    GLuint target = 0;
    // The scene target holds a finished world picture, not shown yet or to be shown again
    // under this frame's UI; heldSmooth: it goes through edge smoothing on its way.
    bool held = false, heldSmooth = false;
    int targetW = 1280, targetH = 720;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::vector<Item> items;
    std::vector<Group> groups;
    std::vector<Instance> instances;
    std::vector<GpuVertex> batch;
    // The batch holds the triangles the camera sees the front of, then (from batchShadowFirst)
    // the sun-facing triangles of the casters in the light's box, for the shadow map.
    std::vector<GpuVertex> shadowBatch;
    std::size_t batchShadowFirst = 0;
    std::size_t batchPlainFirst = 0;  // the batch's triangles from here to batchShadowFirst have no pattern
    bool batchWet[2] = {false, false};  // [patterned] some part of that half reaches below a water surface
    Vec3 viewPoint{0.0f}, viewDir{0.0f, 0.0f, 1.0f};
    bool viewOrtho = false;
    Vec3 sunFacing{0.0f, 1.0f, 0.0f};
    bool shadowPassOn = false;
    bool smoothShading = false;  // organic meshes shade with their smooth normals this frame
    // The map read this frame was drawn the frame before, with the sun's matrix and box it
    // was drawn with: a caster's shadow lags one frame, which nobody sees. shadowCamera is the
    // camera it was drawn for (none: no map yet, so the frame draws one first and reads it).
    bool shadowRefresh = false;  // this frame draws a map
    Mat4 shadowVP{1.0f}, shadowDrawVP{1.0f};  // the read map's matrix; the one drawn this frame
    const Camera* shadowCamera = nullptr;
    Frustum lightFrustum, lightDrawFrustum;   // the boxes of the same two
    std::vector<GpuVertex> particleVerts;
    // The water surfaces in view this frame, merged by height: what lies under them is
    // tinted by the lit shader.
    struct WaterArea {
        Vec2 min, max;
        float level;
    };
    static constexpr int kMaxWaterAreas = 2;
    std::vector<WaterArea> waterAreas;
    std::unordered_map<const Mesh*, int> useCount;
    Stats stats;
    Material defaultMaterial;
    const RenderSkip& skip = RenderSkip::FromEnvironment();

    ~Impl() {
        if (!initialised) return;
        for (auto& [k, g] : meshes) Free(g);
        GLuint buffers[] = {instanceBuffer, batchVbo, particleVbo};
        glDeleteBuffers(3, buffers);
        GLuint vaos[] = {batchVao, skyVao, particleVao};
        glDeleteVertexArrays(3, vaos);
        glDeleteFramebuffers(2, shadowFbo);
        glDeleteTextures(2, shadowTex);
        FreeSceneTarget();
    }

    void FreeSceneTarget() {
        if (sceneFbo) glDeleteFramebuffers(1, &sceneFbo);
        if (sceneColor) glDeleteTextures(1, &sceneColor);
        if (sceneDepth) glDeleteRenderbuffers(1, &sceneDepth);
        sceneFbo = sceneColor = sceneDepth = 0;
        if (edgeFbo) glDeleteFramebuffers(1, &edgeFbo);
        if (edgeColor) glDeleteTextures(1, &edgeColor);
        edgeFbo = edgeColor = 0;
        sceneW = sceneH = 0;
        held = false;
    }

    // A colour and depth target of w x h; false (and none) if the driver refuses it.
    bool EnsureSceneTarget(int w, int h) {
        if (sceneFbo && w == sceneW && h == sceneH) return true;
        FreeSceneTarget();
        glGenTextures(1, &sceneColor);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &sceneFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) {
            Log::Warning("GlRenderer: the scaled scene framebuffer is incomplete; drawing at full size");
            FreeSceneTarget();
            return false;
        }
        sceneW = w;
        sceneH = h;
        return true;
    }

    static void Free(GpuMesh& g) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }

    bool Init() {
        initialised = true;
        // Both mesh vertex programs read the same inputs; the lit variants get their
        // #version line (with the variant's defines) from BuildVariant.
        const std::string meshVertex = std::string(shaders::kMeshInputs) + shaders::kMeshVertex;
        const std::string litVertex = std::string(shaders::kMeshInputs) + shaders::kLitVertex;
        bool litOk = true;
        for (int shadow = 0; shadow < 3; ++shadow) {
            for (int patterns = 0; patterns < 2; ++patterns) {
                for (int wet = 0; wet < 2; ++wet) {
                    std::string defines, name = "lit";
                    if (shadow > 0) defines += "#define SHADOWS\n", name += shadow == 2 ? "+soft shadows" : "+shadows";
                    if (shadow == 2) defines += "#define SOFT_SHADOWS\n";
                    if (patterns) defines += "#define PATTERNS\n", name += "+patterns";
                    if (wet) defines += "#define UNDERWATER\n", name += "+underwater";
                    litOk = litOk && lit[shadow][patterns][wet].BuildVariant(name, defines, litVertex.c_str(), shaders::kLitFragment);
                }
            }
        }
        if (!litOk || !unlit.BuildVariant("unlit", "#define UNLIT\n", meshVertex.c_str(), shaders::kMeshFragment) ||
            !lava.BuildVariant("lava", "#define LAVA\n", meshVertex.c_str(), shaders::kMeshFragment) ||
            !water[0].BuildVariant("water", "#define WATER\n", meshVertex.c_str(), shaders::kMeshFragment) ||
            !water[1].BuildVariant("water+shadows", "#define WATER\n#define SHADOWS\n", meshVertex.c_str(), shaders::kMeshFragment) ||
            !depth.Build("depth", shaders::kDepthVertex, shaders::kDepthFragment) ||
            !sky.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment) ||
            !particles.Build("particles", shaders::kParticleVertex, shaders::kParticleFragment) ||
            !fxaa.Build("fxaa", shaders::kFxaaVertex, shaders::kFxaaFragment)) {
            broken = true;
            return false;
        }
        baseInstance = GLEW_VERSION_4_2 || GLEW_ARB_base_instance;
        glGenBuffers(1, &instanceBuffer);
        glGenVertexArrays(1, &batchVao);
        glGenBuffers(1, &batchVbo);
        glBindVertexArray(batchVao);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
        SetVertexLayout(true);
        glGenVertexArrays(1, &skyVao);
        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleVbo);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        SetVertexLayout(false);
        glBindVertexArray(0);
        return true;
    }

    GpuMesh& Upload(const MeshPtr& m) {
        GpuMesh& g = meshes[m.get()];
        g.lastFrame = Time::frameCount();
        const bool smooth = smoothShading && m->organic();
        if (g.version == m->version && g.smooth == smooth && !g.owner.expired()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        g.owner = m;
        g.version = m->version;
        g.smooth = smooth;
        const std::vector<Vec3>& normals = m->ShadingNormals(smooth);
        std::vector<GpuVertex> v(m->positions.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vec3& p = m->positions[i];
            const Vec3 n = i < normals.size() ? normals[i] : math::kUp;
            const Vec4 c = i < m->colors.size() ? m->colors[i] : Vec4(1.0f);
            const Vec2 uv = i < m->uvs.size() ? m->uvs[i] : Vec2(p.z, p.y);
            v[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {uv.x, uv.y}, {0, 0, 0, 0}};
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
        SetVertexLayout(false);
        if (baseInstance) {
            // The instance attributes point at the start of the one instance buffer for good;
            // each draw names its first instance instead of re-pointing them.
            glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
            SetInstanceLayout(0);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->indices.size() * sizeof(std::uint32_t)),
                     m->indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        g.indexCount = static_cast<GLsizei>(m->indices.size());
        ++stats.uploads;
        return g;
    }

    // Drops the GPU copies of meshes nobody holds any more.
    void Collect() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.owner.expired()) {
                Free(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    void EnsureShadowMap(int size) {
        if (size == shadowSize) return;
        shadowCamera = nullptr;  // a new map starts empty
        glDeleteTextures(2, shadowTex);
        glDeleteFramebuffers(2, shadowFbo);
        shadowTex[0] = shadowTex[1] = shadowFbo[0] = shadowFbo[1] = 0;
        shadowSize = size;
        if (size <= 0) return;
        for (int i = 0; i < 2; ++i) {
            if (!MakeShadowMap(size, shadowTex[i], shadowFbo[i])) {
                glDeleteTextures(2, shadowTex);
                glDeleteFramebuffers(2, shadowFbo);
                shadowTex[0] = shadowTex[1] = shadowFbo[0] = shadowFbo[1] = 0;
                return;
            }
        }
    }

    // One depth map of size x size that reads as a shadow comparison; false if the driver
    // refuses the framebuffer.
    static bool MakeShadowMap(int size, GLuint& tex, GLuint& fbo) {
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float farDepth[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // beyond the map: nothing casts
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, farDepth);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!ok) Log::Warning("GlRenderer: the shadow map framebuffer is incomplete; shadows are off");
        return ok;
    }

    // A water surface's bounds join the area at the same height (tiles of one sheet), or
    // start one while there is room.
    void AddWaterArea(const Bounds& b) {
        const Vec2 lo(b.min().x, b.min().z), hi(b.max().x, b.max().z);
        const float level = b.center.y;
        for (WaterArea& w : waterAreas) {
            if (std::abs(w.level - level) < 0.25f) {
                w.min = glm::min(w.min, lo);
                w.max = glm::max(w.max, hi);
                return;
            }
        }
        if (waterAreas.size() < kMaxWaterAreas) waterAreas.push_back({lo, hi, level});
    }

    void Gather(const Camera& cam) {
        items.clear();
        waterAreas.clear();
        const Frustum& frustum = cam.frustum();
        const Vec3 camPos = cam.transform().position();
        const LayerMask mask = cam.cullingMask();
        for (Renderer* r : Renderer::enabledRenderers()) {
            auto* mr = dynamic_cast<MeshRenderer*>(r);
            if (!mr || !mr->mesh || mr->mesh->indices.empty()) continue;
            GameObject& go = mr->gameObject();
            if (!(mask & Layers::Bit(go.layer()))) continue;
            const Bounds& b = mr->bounds();
            if (!frustum.Intersects(b)) {
                ++stats.culled;
                continue;
            }
            const MeshPtr* m = &mr->mesh;
            const float distance = glm::length(b.center - camPos);
            // Small things leave the picture first (grass, flowers, pebbles; far rocks once
            // their shadows are not drawn): far off they cover a few pixels yet cost the
            // driver as much as a near tree each.
            if (GraphicsQuality::TooSmallToDraw(glm::length(b.extents), distance, mr->castShadows, mr->standsAlone,
                                                shadowPassOn ? GraphicsQuality::shadowDistance() : 0.0f,
                                                GraphicsQuality::detailCullRatio())) {
                ++stats.culled;
                continue;
            }
            const float lodDistance = distance * GraphicsQuality::lodDistanceScale();
            const auto* chunk = go.GetComponent<TerrainChunk>();
            if (chunk && !chunk->lods.empty())
                m = &chunk->MeshFor(distance * GraphicsQuality::terrainLodDistanceScale(), GraphicsQuality::terrainCoarsestLevel(distance - glm::length(b.extents)));
            else if (const MeshPtr* far = lodDistance > PropMeshes::farLevelDistance ? PropMeshes::FarLevel(m->get()) : nullptr)
                m = far;
            const Material* mat = mr->materials.empty() || !mr->materials[0] ? &defaultMaterial : mr->materials[0].get();
            const bool terrain = chunk != nullptr;
            if (skip.any()) {
                const bool clear = mat->transparent || mat->shading == ShadingMode::Water;
                if ((skip.terrain && terrain) || (skip.water && clear) ||
                    (skip.lava && (mat->shading == ShadingMode::Lava || mat->shading == ShadingMode::Unlit))) {
                    // What stands in the water still reads as submerged.
                    if (mat->shading == ShadingMode::Water) AddWaterArea(b);
                    continue;
                }
            }
            const bool inShadowBox = shadowPassOn && lightFrustum.Intersects(b);
            const bool inLight = shadowRefresh && mr->castShadows && mat->castShadows && !mat->transparent && lightDrawFrustum.Intersects(b);
            items.push_back({m->get(), m, mat, mr, go.transform().localToWorldMatrix(), distance, inLight, inShadowBox, terrain});
            if (mat->shading == ShadingMode::Water) AddWaterArea(b);
        }
        stats.drawn += static_cast<int>(items.size());
    }

    static bool Batchable(const Mesh& m, const Material& mat) {
        return m.positions.size() <= kBatchVertexLimit && mat.shading == ShadingMode::Lit && !mat.transparent && mat.castShadows &&
               mat.emission == Vec3(0.0f) && mat.receiveShadows;
    }

    // Sorts the gathered items into instanced groups and the CPU batch.
    // Whether a box reaches below one of this frame's water surfaces (and so needs the
    // underwater tint).
    bool Wet(const Bounds& b) const {
        for (const WaterArea& w : waterAreas)
            if (b.min().y < w.level && b.max().x > w.min.x && b.min().x < w.max.x && b.max().z > w.min.y && b.min().z < w.max.y)
                return true;
        return false;
    }

    void Build() {
        batchWet[0] = batchWet[1] = false;
        groups.clear();
        instances.clear();
        batch.clear();
        useCount.clear();
        for (const Item& it : items) ++useCount[it.mesh];
        shadowBatch.clear();
        std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.material != b.material) return a.material < b.material;
            if (a.renderer->castShadows != b.renderer->castShadows) return a.renderer->castShadows < b.renderer->castShadows;
            return a.inLight > b.inLight;
        });
        // Patterned parts first, then the plain ones (and those too far off for a pattern to
        // read), which draw with the cheaper shader: patterns cost every pixel they cover.
        const float patternReach = kPatternDistance / GraphicsQuality::lodDistanceScale();
        for (int plain = 0; plain < 2; ++plain) {
            if (plain == 1) batchPlainFirst = batch.size();
            for (const Item& it : items) {
                if (useCount[it.mesh] != 1 || !Batchable(*it.mesh, *it.material) || !it.renderer->castShadows) continue;
                Vec4 pat = PatternOf(*it.renderer);
                if (it.distance > patternReach) pat = Vec4(0.0f);
                const bool patterned = pat.x > 1.5f || pat.y > 1.5f;
                if (patterned == (plain == 1) || skip.batch) continue;
                AppendBatch(it, pat);
                batchWet[patterned ? 1 : 0] = batchWet[patterned ? 1 : 0] || Wet(it.renderer->bounds());
                ++stats.batched;
            }
        }
        batchShadowFirst = batch.size();
        batch.insert(batch.end(), shadowBatch.begin(), shadowBatch.end());
        for (const Item& it : items) {
            if (useCount[it.mesh] == 1 && Batchable(*it.mesh, *it.material) && it.renderer->castShadows) continue;
            if (skip.instanced && !it.terrain && !it.material->transparent && it.material->shading == ShadingMode::Lit) continue;
            const Vec4 pat = PatternOf(*it.renderer);
            const bool casts = it.renderer->castShadows && it.material->castShadows;
            if (groups.empty() || groups.back().mesh != it.mesh || groups.back().material != it.material || groups.back().casts != casts) {
                groups.push_back({it.mesh, it.ptr, it.material, instances.size(), 0,
                                  it.material->transparent || it.material->shading == ShadingMode::Water});
                groups.back().casts = casts;
            }
            instances.push_back({it.model, it.material->color, pat / 255.0f});
            Group& g = groups.back();
            ++g.count;
            if (it.inLight) ++g.shadowCount;
            g.inShadowBox = g.inShadowBox || it.inShadowBox;
            g.patterned = g.patterned || pat.x > 1.5f || pat.y > 1.5f;
            g.nearest = std::min(g.nearest, it.distance);
            g.wet = g.wet || (!g.transparent && Wet(it.renderer->bounds()));
        }
        // Near things first, so that what they hide is rejected by the depth test unshaded.
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
        for (const Group& g : groups)
            if (g.count > 1) stats.instanced += static_cast<int>(g.count);
    }

    void AppendBatch(const Item& it, const Vec4& pat) {
        const Mesh& m = *it.mesh;
        const std::vector<Vec3>& normals = m.ShadingNormals(smoothShading);
        // Normals go through the inverse transpose, so a stretched mesh keeps its sides'
        // facing (a flat, zero-scale mesh keeps the plain matrix rather than dividing by 0).
        const glm::mat3 m3(it.model);
        const glm::mat3 nm = std::abs(glm::determinant(m3)) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
        const Vec4 tint = it.material->color;
        const std::uint8_t p[4] = {static_cast<std::uint8_t>(pat.x), static_cast<std::uint8_t>(pat.y), static_cast<std::uint8_t>(pat.z),
                                   static_cast<std::uint8_t>(pat.w)};
        // The back faces GL would cull (meshes are wound counter-clockwise seen from
        // outside) are dropped here: software GL pays per triangle, culled or not. The
        // shadow map gets the sun-facing ones, the nearest surface as the sun sees it.
        const std::size_t n = m.indices.size() / 3 * 3;
        for (std::size_t t = 0; t < n; t += 3) {
            Vec3 w[3];
            for (int k = 0; k < 3; ++k) w[k] = Vec3(it.model * Vec4(m.positions[m.indices[t + static_cast<std::size_t>(k)]], 1.0f));
            const Vec3 out = glm::cross(w[1] - w[0], w[2] - w[0]);
            if (it.inLight && glm::dot(out, sunFacing) > 0.0f) {
                for (const Vec3& q : w) shadowBatch.push_back({{q.x, q.y, q.z}, {0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}});
            }
            if (glm::dot(out, viewOrtho ? -viewDir : viewPoint - w[0]) <= 0.0f) continue;
            for (int k = 0; k < 3; ++k) {
                const std::uint32_t idx = m.indices[t + static_cast<std::size_t>(k)];
                const Vec3& wp = w[k];
                const Vec3 wn = idx < normals.size() ? nm * normals[idx] : math::kUp;
                const Vec4 c = (idx < m.colors.size() ? m.colors[idx] : Vec4(1.0f)) * tint;
                const Vec2 uv = idx < m.uvs.size() ? m.uvs[idx] : Vec2(0.0f);
                batch.push_back({{wp.x, wp.y, wp.z}, {wn.x, wn.y, wn.z}, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}, {uv.x, uv.y},
                                 {p[0], p[1], p[2], p[3]}});
            }
        }
    }

    void DrawGroups(bool transparentPass, bool shadowPass) {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        for (const Group& g : groups) {
            if (shadowPass) {
                if (g.transparent || !g.casts || g.shadowCount == 0) continue;
            } else if (g.transparent != transparentPass) {
                continue;
            }
            auto it = meshes.find(g.mesh);
            if (it == meshes.end()) continue;
            GpuMesh& gm = it->second;
            if (!shadowPass) {
                const int shadow = g.material->receiveShadows && g.inShadowBox ? shadowModeNow : 0;
                GlProgram& p = g.material->shading == ShadingMode::Unlit   ? unlit
                               : g.material->shading == ShadingMode::Water ? water[shadow > 0 ? 1 : 0]
                               : g.material->shading == ShadingMode::Lava  ? lava
                                                                           : lit[shadow][g.patterned ? 1 : 0][g.wet ? 1 : 0];
                UseSurfaceProgram(p, g.material->emission);
            }
            glBindVertexArray(gm.vao);
            const auto count = static_cast<GLsizei>(shadowPass ? g.shadowCount : g.count);
            if (baseInstance) {
                glDrawElementsInstancedBaseInstance(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count,
                                                    static_cast<GLuint>(g.firstInstance));
            } else {
                glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
                SetInstanceLayout(g.firstInstance);
                glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, count);
            }
            ++stats.drawCalls;
            if (!shadowPass) stats.triangles += gm.indexCount / 3 * static_cast<int>(g.count);
        }
        glBindVertexArray(0);
    }

    void UseSurfaceProgram(GlProgram& p, const Vec3& emission) {
        if (current != &p) {
            p.Use();
            current = &p;
        }
        GroupUniforms& u = groupUniforms[&p];
        if (!u.scene) {
            SetSceneUniforms(p);
            u.scene = true;
        }
        if (u.emission != emission) p.Set("uEmission", emission);
        u.emission = emission;
    }

    void SetSceneUniforms(GlProgram& P) const {
        P.Set("uViewProj", scene.viewProj);
        P.Set("uShadowMatrix", scene.shadowMatrix);
        P.Set("uCamPos", scene.camPos);
        P.Set("uSunDir", scene.sunDir);
        P.Set("uSunColor", scene.sunColor);
        P.Set("uAmbient", Vec3(RenderSettings::ambientLight) * RenderSettings::ambientIntensity);
        P.Set("uTime", static_cast<float>(Time::timeAsDouble()));
        P.Set("uFog", scene.fog);
        P.Set("uFogColor", Vec3(RenderSettings::fogColor));
        P.Set("uPointCount", scene.pointCount);
        if (scene.pointCount > 0) {
            glUniform4fv(P.Location("uPointPos"), scene.pointCount, &scene.pointPos[0][0]);
            glUniform3fv(P.Location("uPointColor"), scene.pointCount, &scene.pointColor[0][0]);
        }
        P.Set("uShadowMode", scene.shadowMode);
        P.Set("uWaterCount", static_cast<int>(waterAreas.size()));
        if (!waterAreas.empty()) {
            Vec4 rects[kMaxWaterAreas];
            float levels[kMaxWaterAreas];
            for (std::size_t i = 0; i < waterAreas.size(); ++i) {
                rects[i] = Vec4(waterAreas[i].min.x, waterAreas[i].min.y, waterAreas[i].max.x, waterAreas[i].max.y);
                levels[i] = waterAreas[i].level;
            }
            const auto n = static_cast<GLsizei>(waterAreas.size());
            glUniform4fv(P.Location("uWaterRect"), n, &rects[0][0]);
            glUniform1fv(P.Location("uWaterLevel"), n, levels);
            P.Set("uUnderwater", Vec3(RenderSettings::underwaterColor));
        }
        P.Set("uShadowTexel", Vec2(shadowSize > 0 ? 1.0f / static_cast<float>(shadowSize) : 0.0f));
        P.Set("uShadowMap", 0);
    }

    void DrawBatch(bool shadowPass) {
        if (batch.empty()) return;
        const std::size_t first = shadowPass ? batchShadowFirst : 0;
        const std::size_t count = shadowPass ? batch.size() - batchShadowFirst : batchShadowFirst;
        if (count == 0) return;
        glBindVertexArray(batchVao);
        for (int i = 4; i <= 8; ++i) glDisableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
        auto draw = [&](std::size_t from, std::size_t n) {
            if (n == 0) return;
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(n));
            ++stats.drawCalls;
            if (!shadowPass) stats.triangles += static_cast<int>(n / 3);
        };
        if (shadowPass) {
            draw(first, count);
        } else {
            for (int patterned = 1; patterned >= 0; --patterned) {
                const std::size_t from = patterned ? 0 : batchPlainFirst, n = patterned ? batchPlainFirst : batchShadowFirst - batchPlainFirst;
                if (n == 0) continue;
                UseSurfaceProgram(lit[shadowModeNow][patterned][batchWet[patterned] ? 1 : 0], Vec3(0.0f));
                draw(from, n);
            }
        }
        glBindVertexArray(0);
    }

    void UploadFrameBuffers() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.size() * sizeof(GpuVertex)), batch.data(), GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }

    const Light* Sun() const {
        if (const Light* s = RenderSettings::sun.get(); s && s->isActiveAndEnabled() && s->type == LightType::Directional) return s;
        for (const Light* l : Light::allLights())
            if (l->type == LightType::Directional) return l;
        return nullptr;
    }

    // The sun's view-projection for the shadow map: an orthographic box around the part of
    // the view frustum within `distance`, sized by that slice's bounding sphere (so turning
    // the camera does not resize it) and moved in whole texels (so shadow edges do not
    // crawl while the camera moves). It reaches back towards the sun for casters above.
    Mat4 FitLight(const Camera& cam, const Vec3& sunDir, float distance) const {
        const Mat4 inv = glm::inverse(cam.viewProjectionMatrix());
        const float n = cam.nearClipPlane(), f = cam.farClipPlane();
        const float t = std::clamp((std::min(distance, f) - n) / std::max(f - n, 1e-3f), 0.0f, 1.0f);
        Vec3 corners[8];
        Vec3 center(0.0f);
        for (int i = 0; i < 4; ++i) {
            const float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
            const Vec4 a = inv * Vec4(x, y, -1.0f, 1.0f), b = inv * Vec4(x, y, 1.0f, 1.0f);
            const Vec3 pn = Vec3(a) / a.w, pf = Vec3(b) / b.w;
            corners[i] = pn;
            corners[i + 4] = pn + (pf - pn) * t;
            center += corners[i] + corners[i + 4];
        }
        center /= 8.0f;
        float radius = 0.0f;
        for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
        radius = std::ceil(radius);
        const Vec3 up = std::abs(sunDir.y) > 0.99f ? math::kForward : math::kUp;
        const float back = radius + 40.0f;
        Mat4 view = glm::lookAt(Vec3(0.0f), -sunDir, up);
        const float texel = 2.0f * radius / static_cast<float>(std::max(shadowSize, 1));
        Vec3 lc = Vec3(view * Vec4(center, 1.0f));
        lc.x = std::floor(lc.x / texel) * texel;
        lc.y = std::floor(lc.y / texel) * texel;
        const Mat4 proj = glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - back, -lc.z + radius);
        return proj * view;
    }

    void RenderCamera(Camera& cam) {
        const int vx = static_cast<int>(cam.rect().x * targetW), vy = static_cast<int>(cam.rect().y * targetH);
        const int vw = std::max(1, static_cast<int>(cam.rect().z * targetW)), vh = std::max(1, static_cast<int>(cam.rect().w * targetH));
        const Mat4 viewProj = cam.viewProjectionMatrix();
        const Vec3 camPos = cam.transform().position();

        // Sun and the shadow map's box, worked out first: gathering marks the casters inside it.
        const Light* sun = Sun();
        Vec3 sunDir(0.3f, 0.8f, 0.2f);
        Vec3 sunColor = Vec3(RenderSettings::sunColor) * RenderSettings::sunIntensity;
        if (sun) {
            sunDir = -sun->direction();
            sunColor = sun->finalColor();
        }
        sunDir = math::Normalized(sunDir);
        const ShadowQuality sq = GraphicsQuality::shadowQuality();
        const bool shadows = sun && sun->shadows != LightShadows::None && sq != ShadowQuality::Off && !cam.orthographic();
        if (shadows) EnsureShadowMap(GraphicsQuality::shadowMapSize());
        shadowPassOn = shadows && shadowFbo[0] && !skip.shadows;
        // Without a map for this camera yet, the frame draws one before its surfaces and
        // reads it; otherwise it reads last frame's and draws the next after them.
        const bool shadowFirst = shadowPassOn && shadowCamera != &cam;
        shadowRefresh = shadowPassOn;
        if (!shadowPassOn) shadowCamera = nullptr;
        if (shadowRefresh) {
            shadowDrawVP = FitLight(cam, sunDir, GraphicsQuality::shadowDistance());
            lightDrawFrustum = Frustum::FromMatrix(shadowDrawVP);
        }
        if (shadowFirst) {
            shadowVP = shadowDrawVP;
            lightFrustum = lightDrawFrustum;
        }

        viewPoint = cam.transform().position();
        viewDir = cam.transform().forward();
        viewOrtho = cam.orthographic();
        sunFacing = sunDir;
        Gather(cam);
        Build();
        for (const Group& g : groups) Upload(*g.ptr);  // no-op unless the mesh is new or changed
        UploadFrameBuffers();

        Mat4 shadowMatrix(0.0f);
        if (shadowPassOn) {
            const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
            shadowMatrix = bias * shadowVP;
        }
        if (shadowFirst) {
            DrawShadowMap(shadowRead);
            shadowCamera = &cam;
            shadowRefresh = false;  // drawn: the next frame reads it
        }

        glViewport(vx, vy, vw, vh);
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, vw, vh);
        const CameraClearFlags clear = cam.clearFlags();
        if (clear == CameraClearFlags::SolidColor) {
            const Vec4 c = cam.backgroundColor();
            glClearColor(c.r, c.g, c.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (clear == CameraClearFlags::Skybox) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else if (clear == CameraClearFlags::DepthOnly) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Meshes are wound counter-clockwise by the right-hand rule (their normals say which
        // side is out); the camera's forward is +Z, so its view carries a mirror that turns
        // that winding clockwise on screen.
        glFrontFace(glm::determinant(glm::mat3(cam.worldToCameraMatrix())) < 0.0f ? GL_CW : GL_CCW);
        const int shadowMode = shadowPassOn ? (sq == ShadowQuality::High ? 2 : 1) : 0;
        shadowModeNow = shadowMode;
        const float fogMode = !RenderSettings::fog ? 0.0f
                              : RenderSettings::fogMode == FogMode::Linear      ? 1.0f
                              : RenderSettings::fogMode == FogMode::Exponential ? 2.0f
                                                                                : 3.0f;
        // The nearest point lights to the camera whose reach meets the view: every vertex
        // drawn pays for each light sent, lit by it or not.
        std::vector<const Light*> points;
        const Frustum& view = cam.frustum();
        for (const Light* l : Light::allLights())
            if (l->type == LightType::Point && l->intensity > 0.0f &&
                view.IntersectsSphere(l->transform().position(), std::max(l->range, 0.01f)))
                points.push_back(l);
        std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
            return math::SqrMagnitude(a->transform().position() - camPos) < math::SqrMagnitude(b->transform().position() - camPos);
        });
        scene.pointCount = std::min<int>(kMaxPointLights, static_cast<int>(points.size()));
        for (int i = 0; i < scene.pointCount; ++i) {
            const Light& l = *points[static_cast<std::size_t>(i)];
            scene.pointPos[i] = Vec4(l.transform().position(), std::max(l.range, 0.01f));
            scene.pointColor[i] = l.finalColor();
        }
        scene.viewProj = viewProj;
        scene.shadowMatrix = shadowMatrix;
        scene.camPos = camPos;
        scene.sunDir = sunDir;
        scene.sunColor = sunColor;
        scene.fog = Vec4(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity, fogMode);
        scene.shadowMode = shadowMode;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, shadowMode ? shadowTex[shadowRead] : 0);
        current = nullptr;
        groupUniforms.clear();
        DrawBatch(false);
        DrawGroups(false, false);

        // The sky last among the opaque things: only the pixels nothing covered are shaded.
        if (clear == CameraClearFlags::Skybox && !skip.sky) {
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            sky.Use();
            sky.Set("uInvViewProj", glm::inverse(viewProj));
            sky.Set("uCamPos", camPos);
            sky.Set("uTop", Vec3(RenderSettings::skyTopColor));
            sky.Set("uHorizon", Vec3(RenderSettings::skyHorizonColor));
            sky.Set("uBottom", Vec3(RenderSettings::skyBottomColor));
            sky.Set("uSunDir", sunDir);
            sky.Set("uSunColor", Vec3(RenderSettings::sunColor) * RenderSettings::sunIntensity);
            sky.Set("uSunOn", sun ? 1.0f : 0.0f);
            glBindVertexArray(skyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats.drawCalls;
            glDepthMask(GL_TRUE);
            glEnable(GL_CULL_FACE);
            current = nullptr;
        }

        // Transparent surfaces (water) after the opaque world, without depth writes.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        DrawGroups(true, false);
        if (!skip.particles) DrawParticles(cam, viewProj);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glBindTexture(GL_TEXTURE_2D, 0);

        // The next frame's shadow map, into the map nobody reads now.
        if (shadowRefresh) {
            DrawShadowMap(1 - shadowRead);
            shadowRead = 1 - shadowRead;
            shadowVP = shadowDrawVP;
            lightFrustum = lightDrawFrustum;
        }
    }

    // The casters gathered this frame into shadow map `slot`, seen from the sun with
    // shadowDrawVP; leaves the camera's target bound.
    void DrawShadowMap(int slot) {
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo[slot]);
        glViewport(0, 0, shadowSize, shadowSize);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2.0f, 4.0f);
        depth.Use();
        current = &depth;
        depth.Set("uViewProj", shadowDrawVP);
        DrawGroups(false, true);
        DrawBatch(true);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    }

    // Starts the held picture on its way to the window (edge smoothing, when asked for, is
    // handed to the driver now) and counts it as shown; returns the target to scale it up
    // from, or 0 when none is held.
    GLuint TakeHeld(bool emptyFrame) {
        if (!held || emptyFrame) return 0;
        // Edges are smoothed at the scene's own size (a software rasterizer pays for every
        // pixel a pass shades) and the result is scaled up by the same filtered blit.
        const GLuint source = heldSmooth && SmoothEdges() ? edgeFbo : sceneFbo;
        WorldImage::Shown();
        return source;
    }

    void ScaleUp(GLuint source) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Filtered, even at exactly half size: unfiltered, each scene pixel shows as a hard
        // two-by-two block.
        glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }

    // Draws the scene target through the edge-smoothing filter into edgeFbo (made on first
    // use, at the scene's size); false, and nothing drawn, if the driver refuses the target.
    bool SmoothEdges() {
        if (!edgeFbo && !edgeRefused) {
            glGenTextures(1, &edgeColor);
            glBindTexture(GL_TEXTURE_2D, edgeColor);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sceneW, sceneH, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glBindTexture(GL_TEXTURE_2D, 0);
            glGenFramebuffers(1, &edgeFbo);
            glBindFramebuffer(GL_FRAMEBUFFER, edgeFbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, edgeColor, 0);
            const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (!ok) {
                Log::Warning("GlRenderer: the edge-smoothing framebuffer is incomplete; edges stay as drawn");
                glDeleteFramebuffers(1, &edgeFbo);
                glDeleteTextures(1, &edgeColor);
                edgeFbo = edgeColor = 0;
                edgeRefused = true;
            }
        }
        if (!edgeFbo) return false;
        glBindFramebuffer(GL_FRAMEBUFFER, edgeFbo);
        glViewport(0, 0, sceneW, sceneH);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        fxaa.Use();
        current = nullptr;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        fxaa.Set("uScene", 0);
        fxaa.Set("uTexel", Vec2(1.0f / static_cast<float>(sceneW), 1.0f / static_cast<float>(sceneH)));
        glBindVertexArray(skyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glBindTexture(GL_TEXTURE_2D, 0);
        ++stats.drawCalls;
        return true;
    }

    void DrawParticles(Camera& cam, const Mat4& viewProj) {
        particleVerts.clear();
        const Vec3 right = cam.transform().right(), up = cam.transform().up();
        const Frustum& frustum = cam.frustum();
        for (const ParticleSystem* ps : ParticleSystem::allSystems()) {
            if (ps->particleCount() == 0) continue;
            if (!(cam.cullingMask() & Layers::Bit(ps->gameObject().layer()))) continue;
            for (const Particle& p : ps->particles()) {
                const Vec3 c = ps->WorldPosition(p);
                const float h = p.size * 0.5f;
                if (!frustum.IntersectsSphere(c, h)) continue;
                const std::uint8_t col[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b), ToByte(p.color.a)};
                const Vec3 corners[4] = {c - right * h - up * h, c + right * h - up * h, c + right * h + up * h, c - right * h + up * h};
                const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int k : {0, 1, 2, 0, 2, 3}) {
                    const Vec3& q = corners[k];
                    particleVerts.push_back({{q.x, q.y, q.z}, {0, 0, 1}, {col[0], col[1], col[2], col[3]}, {uvs[k][0], uvs[k][1]}, {0, 0, 0, 0}});
                }
            }
        }
        if (particleVerts.empty()) return;
        particles.Use();
        particles.Set("uViewProj", viewProj);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleVerts.size() * sizeof(GpuVertex)), particleVerts.data(),
                     GL_STREAM_DRAW);
        glDisable(GL_CULL_FACE);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVerts.size()));
        glBindVertexArray(0);
        ++stats.drawCalls;
    }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}
GlRenderer::~GlRenderer() = default;

void GlRenderer::SetViewport(int width, int height) {
    impl_->width = std::max(width, 1);
    impl_->height = std::max(height, 1);
}

const GlRenderer::Stats& GlRenderer::stats() const { return impl_->stats; }

void GlRenderer::BeginFrame() {
    worldDrawn_ = false;
    showAtRender_ = false;
    if (drawLate_) return;
    // Last frame's picture first: it was filled while that frame updated, so it goes to the
    // window without waiting, and the driver scales it up while this frame updates.
    Impl& d = *impl_;
    const GLuint source = d.TakeHeld(emptyFrames);
    // The scene target is drawn over next, so a plain picture goes out first. A smoothed
    // one is in the edge target: it goes out once this frame's draws are handed over, when
    // the smoothing is done and the scale-up has nothing to wait for.
    const bool smoothed = source && source == d.edgeFbo;
    if (source && !smoothed) d.ScaleUp(source);
    DrawWorld();
    const bool shown = source && (!smoothed || source == d.edgeFbo);  // not if the targets were remade
    if (smoothed && shown) d.ScaleUp(source);
    worldDrawn_ = true;
    showAtRender_ = !shown;  // nothing held (the first frames): this one is shown at Render
}

void GlRenderer::Render() {
    if (!worldDrawn_) {
        DrawWorld();
        showAtRender_ = true;
    }
    if (showAtRender_) ShowHeldWorld();
    worldDrawn_ = false;
    showAtRender_ = false;
    drawLate_ = false;
}

void GlRenderer::OnSceneUnloaded() {
    drawLate_ = true;
    impl_->held = false;
    WorldImage::Reset();
}

bool GlRenderer::ShowHeldWorld() {
    Impl& d = *impl_;
    const GLuint source = d.TakeHeld(emptyFrames);
    if (source) d.ScaleUp(source);
    return source != 0;
}

void GlRenderer::DrawWorld() {
    Impl& d = *impl_;
    if (d.broken) return;
    if (!d.initialised && !d.Init()) return;
    d.stats = {};
    d.smoothShading = GraphicsQuality::smoothShading();
    // Below full size, or for the edge-smoothing pass, the scene goes to its own target and
    // is copied to the window with one pass that covers all of it, so the window itself
    // needs no clear.
    const float scale = emptyFrames ? 1.0f : GraphicsQuality::renderScale();
    const bool smoothEdges = !emptyFrames && GraphicsQuality::antiAliasing() == AntiAliasing::Fxaa && !d.skip.edges;
    const int sw = std::max(1, static_cast<int>(d.width * scale + 0.5f)), sh = std::max(1, static_cast<int>(d.height * scale + 0.5f));
    const bool scaled = (sw < d.width || sh < d.height || smoothEdges) && d.EnsureSceneTarget(sw, sh);
    if (!scaled && d.sceneFbo) d.FreeSceneTarget();
    d.held = false;  // drawn over from here on
    d.target = scaled ? d.sceneFbo : 0;
    d.targetW = scaled ? sw : d.width;
    d.targetH = scaled ? sh : d.height;
    glBindFramebuffer(GL_FRAMEBUFFER, d.target);
    glViewport(0, 0, d.targetW, d.targetH);
    const Vec4 sky = RenderSettings::skyHorizonColor;
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (emptyFrames) {
        WorldImage::Reset();
        return;
    }
    if (const Camera* main = Camera::main()) WorldImage::Drawn(*main);
    std::vector<Camera*> cams(Camera::allCameras().begin(), Camera::allCameras().end());
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cams)
        if (c->drawsImage()) d.RenderCamera(*c);
    // Drawn straight into the window, the picture is this frame's; in the scene target it
    // waits to be shown.
    d.held = scaled && !d.skip.upscale;
    d.heldSmooth = smoothEdges;
    if (!scaled) WorldImage::Shown();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, d.width, d.height);
    // Hands the frame's draws to the driver now, so its threads fill the picture while the
    // game updates rather than when the picture is first read.
    glFlush();
    if (Time::frameCount() % 120 == 0) d.Collect();
}

}  // namespace wk
