// GlRenderer's per-frame draw list: which renderers a camera sees and at what level
// (Gather), sorted into instanced groups and the CPU-merged batch (Build), and the water
// surfaces in view that tint what lies under them.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/graphics/GraphicsQuality.h"
#include "engine/procgen/PropMeshes.h"
#include "engine/procgen/TerrainChunk.h"
#include "engine/render/GlRendererImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace wk {
namespace {

using gldraw::ToByte;

// Meshes up to this size drawn by one renderer go to the CPU batch instead of a draw of their own.
constexpr std::size_t kBatchVertexLimit = 1500;
// Beyond this (over the quality's LOD scale) a body pattern is a few pixels of noise.
constexpr float kPatternDistance = 64.0f;

Vec4 PatternOf(const MeshRenderer& r) {
    const Material* body = r.materials.empty() ? nullptr : r.materials[0].get();
    const Material* over = r.materials.size() > 1 ? r.materials[1].get() : body;
    Vec4 out(0.0f);
    if (body && body->bodyTexture.patternId >= 0) out.x = static_cast<float>(body->bodyTexture.patternId + 1);
    if (over) {
        const TextureSlot& t =
            over->tattoo.patternId >= 0 ? over->tattoo : (over != body ? over->bodyTexture : over->tattoo);
        if (t.patternId >= 0) {
            out.y = static_cast<float>(t.patternId + 1);
            out.z = std::clamp(t.scale * 32.0f, 1.0f, 255.0f);
            out.w = std::clamp(glm::dot(Vec3(t.tint), Vec3(0.3f, 0.59f, 0.11f)), 0.0f, 1.0f) * 255.0f;
        }
    }
    return out;
}

}  // namespace

// A water surface's bounds join the area at the same height (tiles of one sheet), or
// start one while there is room.
void GlRenderer::Impl::AddWaterArea(const Bounds& b) {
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

void GlRenderer::Impl::Gather(const Camera& cam) {
    items.clear();
    shadowOnlyItems = 0;
    waterAreas.clear();
    keptMeshes.clear();
    keptMaterials.clear();
    const Frustum& frustum = cam.frustum();
    const Vec3 camPos = cam.transform().position();
    const LayerMask mask = cam.cullingMask();
    for (Renderer* r : Renderer::enabledRenderers()) {
        auto* mr = dynamic_cast<MeshRenderer*>(r);
        if (!mr || !mr->mesh || mr->mesh->indices.empty()) continue;
        GameObject& go = mr->gameObject();
        if (!(mask & Layers::Bit(go.layer()))) continue;
        const Bounds& b = mr->bounds();
        const float distance = glm::length(b.center - camPos);
        if (!frustum.Intersects(b)) {
            ++stats.culled;
            // Out of view, it may still shade what is in view: the sun's map takes it.
            if (shadowRefresh) AddShadowCaster(*mr, b, distance);
            continue;
        }
        const MeshPtr* m = &mr->mesh;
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
            m = &chunk->MeshFor(distance * GraphicsQuality::terrainLodDistanceScale(),
                                GraphicsQuality::terrainCoarsestLevel(distance - glm::length(b.extents)));
        else if (const MeshPtr* far =
                     lodDistance > PropMeshes::farLevelDistance ? PropMeshes::FarLevel(m->get()) : nullptr)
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
        const bool inLight =
            shadowRefresh && mr->castShadows && mat->castShadows && !mat->transparent && lightDrawFrustum.Intersects(b);
        items.push_back(
            {m->get(), m, mat, mr, go.transform().localToWorldMatrix(), distance, inLight, inShadowBox, terrain});
        keptMeshes.push_back(*m);
        if (mat != &defaultMaterial) keptMaterials.push_back(mr->materials[0]);
        if (mat->shading == ShadingMode::Water) AddWaterArea(b);
    }
    stats.drawn += static_cast<int>(items.size() - shadowOnlyItems);
}

bool GlRenderer::Impl::Batchable(const Mesh& m, const Material& mat) {
    return m.positions.size() <= kBatchVertexLimit && mat.shading == ShadingMode::Lit && !mat.transparent &&
           mat.castShadows && mat.emission == Vec3(0.0f) && mat.receiveShadows;
}

// The batch takes what is drawn once (creature parts, one-off props). Without shadows it
// takes every small plainly lit thing: it goes to the driver without back faces, while an
// instanced draw has the driver shade every face before culling half of them, and that
// costs software GL more than the batch's copying. With shadows, things drawn many times
// or casting no shadow (far ground, grass) stay instanced, where a group out of the sun's
// box skips the shadow look-up the batch pays for every pixel.
bool GlRenderer::Impl::Batched(const Item& it) const {
    if (!Batchable(*it.mesh, *it.material)) return false;
    if (!shadowPassOn) return true;
    const auto uses = useCount.find(it.mesh);
    return uses != useCount.end() && uses->second == 1 && it.renderer->castShadows;
}

// A renderer out of the camera's view whose shadow can reach into it goes into the
// shadow map alone: otherwise the trees just off screen would drop their shadows, and
// shadows would appear as the view turns. Only what stands within the shadow distance
// and the sun's box, and is big enough for its distance (a pebble's shadow from off
// screen is not worth the pass).
void GlRenderer::Impl::AddShadowCaster(const MeshRenderer& mr, const Bounds& b, float distance) {
    if (!mr.castShadows || !mr.mesh) return;
    const Material* mat = mr.materials.empty() || !mr.materials[0] ? &defaultMaterial : mr.materials[0].get();
    if (!mat->castShadows || mat->transparent || mat->shading == ShadingMode::Water) return;
    const float size = glm::length(b.extents);
    if (size < distance * GraphicsQuality::detailCullRatio() || distance - size > GraphicsQuality::shadowDistance())
        return;
    if (!lightDrawFrustum.Intersects(b)) return;
    const MeshPtr* m = &mr.mesh;
    if (const MeshPtr* far = distance * GraphicsQuality::lodDistanceScale() > PropMeshes::farLevelDistance
                                 ? PropMeshes::FarLevel(m->get())
                                 : nullptr)
        m = far;
    Item it{m->get(), m, mat, &mr, mr.gameObject().transform().localToWorldMatrix(), distance, true, false, false};
    it.shadowOnly = true;
    items.push_back(it);
    keptMeshes.push_back(*m);
    if (mat != &defaultMaterial) keptMaterials.push_back(mr.materials[0]);
    ++shadowOnlyItems;
}

// Whether a box reaches below one of this frame's water surfaces (and so needs the
// underwater tint).
bool GlRenderer::Impl::Wet(const Bounds& b) const {
    for (const WaterArea& w : waterAreas)
        if (b.min().y < w.level && b.max().x > w.min.x && b.min().x < w.max.x && b.max().z > w.min.y &&
            b.min().z < w.max.y)
            return true;
    return false;
}

// Sorts the gathered items into instanced groups and the CPU batch.
void GlRenderer::Impl::Build() {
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
        if (a.shadowOnly != b.shadowOnly) return a.shadowOnly < b.shadowOnly;
        if (a.renderer->castShadows != b.renderer->castShadows)
            return a.renderer->castShadows < b.renderer->castShadows;
        return a.inLight > b.inLight;
    });
    // Patterned parts first, then the plain ones (and those too far off for a pattern to
    // read), which draw with the cheaper shader: patterns cost every pixel they cover.
    const float patternReach = kPatternDistance / GraphicsQuality::lodDistanceScale();
    for (int plain = 0; plain < 2; ++plain) {
        if (plain == 1) batchPlainFirst = batch.size();
        for (const Item& it : items) {
            if (!Batched(it)) continue;
            Vec4 pat = PatternOf(*it.renderer);
            if (it.distance > patternReach) pat = Vec4(0.0f);
            const bool patterned = pat.x > 1.5f || pat.y > 1.5f;
            if (patterned == (plain == 1) || skip.batch) continue;
            AppendBatch(it, pat);
            if (it.shadowOnly) continue;
            batchWet[patterned ? 1 : 0] = batchWet[patterned ? 1 : 0] || Wet(it.renderer->bounds());
            ++stats.batched;
        }
    }
    batchShadowFirst = batch.size();
    batch.insert(batch.end(), shadowBatch.begin(), shadowBatch.end());
    for (const Item& it : items) {
        if (Batched(it)) continue;
        if (skip.instanced && !it.terrain && !it.material->transparent && it.material->shading == ShadingMode::Lit)
            continue;
        const Vec4 pat = PatternOf(*it.renderer);
        const bool casts = it.renderer->castShadows && it.material->castShadows;
        if (groups.empty() || groups.back().mesh != it.mesh || groups.back().material != it.material ||
            groups.back().casts != casts || groups.back().shadowOnly != it.shadowOnly) {
            groups.push_back({it.mesh, it.ptr, it.material, instances.size(), 0,
                              it.material->transparent || it.material->shading == ShadingMode::Water});
            groups.back().casts = casts;
            groups.back().shadowOnly = it.shadowOnly;
        }
        instances.push_back({it.model, it.material->color, pat / 255.0f});
        Group& g = groups.back();
        if (it.inLight) ++g.shadowCount;
        if (it.shadowOnly) continue;
        ++g.count;
        g.inShadowBox = g.inShadowBox || it.inShadowBox;
        g.patterned = g.patterned || pat.x > 1.5f || pat.y > 1.5f;
        g.nearest = std::min(g.nearest, it.distance);
        g.wet = g.wet || (!g.transparent && Wet(it.renderer->bounds()));
    }
    // Near things first, so that what they hide is rejected by the depth test unshaded.
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.nearest < b.nearest; });
    for (const Group& g : groups)
        if (g.count > 1) stats.instanced += static_cast<int>(g.count);
}

const GlRenderer::Impl::BatchPiece& GlRenderer::Impl::PieceFor(const Item& it, const Vec4& pat) {
    const Mesh& m = *it.mesh;
    BatchPiece& piece = batchPieces[it.renderer->InstanceId()];
    piece.lastFrame = frameNumber;
    const std::uint64_t tv = it.renderer->transform().version();
    const Vec4 tint = it.material->color;
    const bool sameMesh =
        !piece.mesh.owner_before(*it.ptr) && !it.ptr->owner_before(piece.mesh) && !piece.mesh.expired();
    if (sameMesh && piece.transformVersion == tv && piece.meshVersion == m.version && piece.tint == tint &&
        piece.pattern == pat && piece.smooth == smoothShading && !piece.facing.empty())
        return piece;
    piece.mesh = *it.ptr;
    piece.transformVersion = tv;
    piece.meshVersion = m.version;
    piece.tint = tint;
    piece.pattern = pat;
    piece.smooth = smoothShading;
    piece.vertices.clear();
    piece.facing.clear();
    const std::vector<Vec3>& normals = m.ShadingNormals(smoothShading);
    // Normals go through the inverse transpose, so a stretched mesh keeps its sides'
    // facing (a flat, zero-scale mesh keeps the plain matrix rather than dividing by 0).
    const glm::mat3 m3(it.model);
    const glm::mat3 nm = std::abs(glm::determinant(m3)) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    const std::uint8_t p[4] = {static_cast<std::uint8_t>(pat.x), static_cast<std::uint8_t>(pat.y),
                               static_cast<std::uint8_t>(pat.z), static_cast<std::uint8_t>(pat.w)};
    const std::size_t n = m.indices.size() / 3 * 3;
    piece.vertices.reserve(n);
    piece.facing.reserve(n / 3);
    for (std::size_t t = 0; t < n; t += 3) {
        Vec3 w[3];
        for (int k = 0; k < 3; ++k)
            w[k] = Vec3(it.model * Vec4(m.positions[m.indices[t + static_cast<std::size_t>(k)]], 1.0f));
        piece.facing.push_back(glm::cross(w[1] - w[0], w[2] - w[0]));
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t idx = m.indices[t + static_cast<std::size_t>(k)];
            const Vec3& wp = w[k];
            const Vec3 wn = idx < normals.size() ? nm * normals[idx] : math::kUp;
            const Vec4 c = (idx < m.colors.size() ? m.colors[idx] : Vec4(1.0f)) * tint;
            const Vec2 uv = idx < m.uvs.size() ? m.uvs[idx] : Vec2(0.0f);
            piece.vertices.push_back({{wp.x, wp.y, wp.z},
                                      {wn.x, wn.y, wn.z},
                                      {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)},
                                      {uv.x, uv.y},
                                      {p[0], p[1], p[2], p[3]}});
        }
    }
    return piece;
}

void GlRenderer::Impl::AppendBatch(const Item& it, const Vec4& pat) {
    const BatchPiece& piece = PieceFor(it, pat);
    // The back faces GL would cull (meshes are wound counter-clockwise seen from
    // outside) are dropped here: software GL pays per triangle, culled or not. The
    // shadow map gets the sun-facing ones, the nearest surface as the sun sees it.
    for (std::size_t t = 0; t < piece.facing.size(); ++t) {
        const Vec3& out = piece.facing[t];
        const GpuVertex* v = &piece.vertices[t * 3];
        if (it.inLight && glm::dot(out, sunFacing) > 0.0f) {
            for (int k = 0; k < 3; ++k)
                shadowBatch.push_back(
                    {{v[k].p[0], v[k].p[1], v[k].p[2]}, {0, 0, 0}, {0, 0, 0, 0}, {0, 0}, {0, 0, 0, 0}});
        }
        if (it.shadowOnly) continue;
        const Vec3 p0(v[0].p[0], v[0].p[1], v[0].p[2]);
        if (glm::dot(out, viewOrtho ? -viewDir : viewPoint - p0) <= 0.0f) continue;
        batch.insert(batch.end(), v, v + 3);
    }
}

// Drops the world-space copies of renderers the batch has not drawn for a while (gone,
// out of view, or drawn by themselves now).
void GlRenderer::Impl::ForgetIdlePieces() {
    for (auto it = batchPieces.begin(); it != batchPieces.end();) {
        if (frameNumber - it->second.lastFrame > 240)
            it = batchPieces.erase(it);
        else
            ++it;
    }
}

void GlRenderer::Impl::UploadFrameBuffers() {
    StreamInto(instanceBuffer, instanceCapacity, instances.data(), instances.size() * sizeof(Instance));
    StreamInto(batchVbo, batchCapacity, batch.data(), batch.size() * sizeof(GpuVertex));
    if (batch.size() > batchIndexCount) {
        batchIndexCount = std::max(batch.size(), batchIndexCount + batchIndexCount / 2);
        std::vector<std::uint32_t> sequence(batchIndexCount);
        for (std::size_t i = 0; i < sequence.size(); ++i) sequence[i] = static_cast<std::uint32_t>(i);
        glBindVertexArray(batchVao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(sequence.size() * sizeof(std::uint32_t)),
                     sequence.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
    }
}

// Writes a frame's data into a buffer that keeps its storage from frame to frame and
// grows by halves: storage made anew every frame costs the driver an allocation, and the
// system fresh zeroed pages, each time.
void GlRenderer::Impl::StreamInto(GLuint buffer, std::size_t& capacity, const void* data, std::size_t bytes) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity + capacity / 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace wk
