// GlRenderer::Impl: the GL renderer's state, shared by the renderer's own sources and
// included by nothing else (it brings in the GL headers). Its functions live by concern:
//   GlRenderer.cpp  the frame hooks, Init and the order of a camera's passes
//   GlMeshes.cpp    GPU copies of meshes and the vertex layouts
//   GlDrawList.cpp  the per-frame draw list: culling, level choice, groups and the CPU batch
//   GlTargets.cpp   the off-screen targets: scene, edge smoothing and the two shadow maps
//   GlPasses.cpp    the draws: surfaces, batch, shadow map, sky, particles, edge smoothing
//                   and the scale-up of the held picture to the window
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Frustum.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSkip.h"

namespace wk {
namespace gldraw {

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

constexpr int kMaxPointLights = 4;

inline std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Points attributes 0-3 (and 9, the pattern, when asked) at GpuVertex in the bound array buffer.
void SetVertexLayout(bool withPattern);
// Points the per-instance attributes at `first` in the bound instance buffer.
void SetInstanceLayout(std::size_t first);

}  // namespace gldraw

struct GlRenderer::Impl {
    using GpuVertex = gldraw::GpuVertex;
    using Instance = gldraw::Instance;
    static constexpr int kMaxPointLights = gldraw::kMaxPointLights;

    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        std::uint64_t version = ~0ull;
        bool smooth = false;  // uploaded with the smooth normals
        std::weak_ptr<Mesh> owner;
    };
    struct Item {
        Mesh* mesh;
        const MeshPtr* ptr;  // the renderer's mesh or the chunk's level; lives through the frame
        const Material* material;
        const MeshRenderer* renderer;
        Mat4 model;
        float distance;
        bool inLight;             // a caster whose bounds meet the shadow map's box
        bool inShadowBox;         // its bounds meet the box the shadow map covers
        bool terrain;             // a terrain chunk
        bool shadowOnly = false;  // out of view, but its shadow may fall into it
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
        bool inShadowBox = false;     // some instance can receive a shadow from the map
        bool wet = false;             // some instance reaches below a water surface in view
        std::size_t shadowCount = 0;  // the first shadowCount instances are drawn into the shadow map
        bool shadowOnly = false;      // casters out of view: drawn into the shadow map alone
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
    GlProgram water[2];      // [receives the sun's shadow]
    GlProgram lit[3][2][2];  // [shadow mode: none, hard, soft][patterns][underwater tint]
    int shadowModeNow = 0;
    GlProgram* current = nullptr;
    GLuint instanceBuffer = 0, batchVao = 0, batchVbo = 0, skyVao = 0, particleVao = 0, particleVbo = 0;
    // Bytes the per-frame buffers above have room for (see StreamInto).
    std::size_t instanceCapacity = 0, batchCapacity = 0, particleCapacity = 0;
    // The batch is drawn through indices 0, 1, 2, ... (see DrawBatch); they change only
    // when the batch outgrows them.
    GLuint batchIndices = 0;
    std::size_t batchIndexCount = 0;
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
    std::size_t batchPlainFirst = 0;    // the batch's triangles from here to batchShadowFirst have no pattern
    bool batchWet[2] = {false, false};  // [patterned] some part of that half reaches below a water surface
    // A batched renderer's mesh in world space, kept while the renderer, its mesh, tint and
    // pattern stay as they were: most of the batch is props that never move, so a frame
    // only picks the triangles that face the camera (and the sun) instead of transforming
    // every vertex again.
    struct BatchPiece {
        std::uint64_t transformVersion = 0, meshVersion = 0;
        std::weak_ptr<Mesh> mesh;
        Vec4 tint{0.0f}, pattern{0.0f};
        bool smooth = false;
        std::uint64_t lastFrame = 0;
        std::vector<GpuVertex> vertices;  // three per triangle
        std::vector<Vec3> facing;         // per triangle, the (unnormalised) outward normal
    };
    std::unordered_map<std::uint64_t, BatchPiece> batchPieces;  // by renderer instance id
    std::uint64_t frameNumber = 0;
    const BatchPiece& PieceFor(const Item& it, const Vec4& pat);
    void ForgetIdlePieces();
    Vec3 viewPoint{0.0f}, viewDir{0.0f, 0.0f, 1.0f};
    bool viewOrtho = false;
    Vec3 sunFacing{0.0f, 1.0f, 0.0f};
    bool shadowPassOn = false;
    bool smoothShading = false;  // organic meshes shade with their smooth normals this frame
    // The map read this frame was drawn the frame before, with the sun's matrix and box it
    // was drawn with: a caster's shadow lags one frame, which nobody sees. shadowCamera is the
    // camera it was drawn for (none: no map yet, so the frame draws one first and reads it).
    bool shadowRefresh = false;               // this frame draws a map
    Mat4 shadowVP{1.0f}, shadowDrawVP{1.0f};  // the read map's matrix; the one drawn this frame
    const Camera* shadowCamera = nullptr;
    Frustum lightFrustum, lightDrawFrustum;  // the boxes of the same two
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

    ~Impl();

    // GlRenderer.cpp: programs, buffers and the passes of one camera.
    bool Init();
    struct CameraFrame {
        Camera* cam = nullptr;
        Mat4 viewProj{1.0f}, shadowMatrix{0.0f};
        Vec3 camPos{0.0f}, sunDir{0.0f}, sunColor{0.0f};
        bool hasSun = false, shadowFirst = false;
        ShadowQuality shadowQuality = ShadowQuality::Off;
    };
    CameraFrame PrepareCamera(Camera& cam);
    void DrawCamera(const CameraFrame& f);
    // The main camera's next picture, worked out at the end of the frame before while the
    // driver finished that frame (see GlRenderer::PrepareWorld), for the window size given.
    std::optional<CameraFrame> ahead;
    int aheadWidth = 0, aheadHeight = 0;
    Stats aheadStats;
    // What the draw list points at, kept alive until it is drawn: between working it out and
    // drawing it, the game may swap a renderer's mesh or material.
    std::vector<MeshPtr> keptMeshes;
    std::vector<std::shared_ptr<const Material>> keptMaterials;
    const Light* Sun() const;

    // GlMeshes.cpp
    GpuMesh& Upload(const MeshPtr& m);
    void Collect();
    static void Free(GpuMesh& g);

    // GlDrawList.cpp
    void AddWaterArea(const Bounds& b);
    void Gather(const Camera& cam);
    static bool Batchable(const Mesh& m, const Material& mat);
    bool Batched(
        const Item& it) const;  // drawn through the CPU batch rather than instanced (after useCount is counted)
    bool Wet(const Bounds& b) const;
    void AddShadowCaster(const MeshRenderer& mr, const Bounds& b, float distance);
    std::size_t shadowOnlyItems = 0;  // of this frame's items, those drawn into the shadow map alone
    void Build();
    void AppendBatch(const Item& it, const Vec4& pat);
    void UploadFrameBuffers();
    static void StreamInto(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes);

    // GlTargets.cpp
    void FreeSceneTarget();
    bool EnsureSceneTarget(int w, int h);
    bool EnsureEdgeTarget();
    static GLuint MakeColorTexture(int w, int h);
    void EnsureShadowMap(int size);
    static bool MakeShadowMap(int size, GLuint& tex, GLuint& fbo);

    // GlPasses.cpp
    void SetScene(const Camera& cam, const Mat4& viewProj, const Mat4& shadowMatrix, const Vec3& camPos,
                  const Vec3& sunDir, const Vec3& sunColor, int shadowMode);
    void DrawGroups(bool transparentPass, bool shadowPass);
    void UseSurfaceProgram(GlProgram& p, const Vec3& emission);
    void SetSceneUniforms(GlProgram& P) const;
    void DrawBatch(bool shadowPass);
    void DrawSky(const Mat4& viewProj, const Vec3& camPos, const Vec3& sunDir, bool sunOn);
    void DrawShadowMap(int slot);
    bool SmoothEdges();
    void DrawParticles(Camera& cam, const Mat4& viewProj);
    GLuint TakeHeld(bool emptyFrame);
    void ScaleUp(GLuint source);
    Mat4 FitLight(const Camera& cam, const Vec3& sunDir, float distance) const;
};

}  // namespace wk
