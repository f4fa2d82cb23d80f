// GlRenderer's draw passes: the surfaces (instanced groups and the CPU batch) with this
// camera's scene uniforms, the shadow map and the sun's box it covers, the sky, particle
// billboards, edge smoothing and the scale-up of the held picture to the window.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/WorldImage.h"
#include "engine/render/GlRendererImpl.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"

namespace wk {

using gldraw::SetInstanceLayout;
using gldraw::ToByte;

// This camera's uniforms for every surface program: the sun, fog, the shadow map's matrix
// and the point lights that reach the view.
void GlRenderer::Impl::SetScene(const Camera& cam, const Mat4& viewProj, const Mat4& shadowMatrix, const Vec3& camPos,
                                const Vec3& sunDir, const Vec3& sunColor, int shadowMode) {
    const float fogMode = !RenderSettings::fog                              ? 0.0f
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
        return math::SqrMagnitude(a->transform().position() - camPos) <
               math::SqrMagnitude(b->transform().position() - camPos);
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
    scene.fog =
        Vec4(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity, fogMode);
    scene.shadowMode = shadowMode;
}

void GlRenderer::Impl::DrawGroups(bool transparentPass, bool shadowPass) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (const Group& g : groups) {
        if (shadowPass) {
            if (g.transparent || !g.casts || g.shadowCount == 0) continue;
        } else if (g.transparent != transparentPass || g.shadowOnly) {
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

void GlRenderer::Impl::UseSurfaceProgram(GlProgram& p, const Vec3& emission) {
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

void GlRenderer::Impl::SetSceneUniforms(GlProgram& P) const {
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

void GlRenderer::Impl::DrawBatch(bool shadowPass) {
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
        // Indexed, though every index is its own vertex: software GL's path for indexed
        // triangles shades and sets them up for less than its path for plain arrays.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(from * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        if (!shadowPass) stats.triangles += static_cast<int>(n / 3);
    };
    if (shadowPass) {
        draw(first, count);
    } else {
        for (int patterned = 1; patterned >= 0; --patterned) {
            const std::size_t from = patterned ? 0 : batchPlainFirst,
                              n = patterned ? batchPlainFirst : batchShadowFirst - batchPlainFirst;
            if (n == 0) continue;
            UseSurfaceProgram(lit[shadowModeNow][patterned][batchWet[patterned] ? 1 : 0], Vec3(0.0f));
            draw(from, n);
        }
    }
    glBindVertexArray(0);
}

// The sky gradient and the sun's disc, drawn after the opaque world without depth writes:
// only the pixels nothing covered are shaded.
void GlRenderer::Impl::DrawSky(const Mat4& viewProj, const Vec3& camPos, const Vec3& sunDir, bool sunOn) {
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
    sky.Set("uSunOn", sunOn ? 1.0f : 0.0f);
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    current = nullptr;
}

// The casters gathered this frame into shadow map `slot`, seen from the sun with
// shadowDrawVP; leaves the camera's target bound.
void GlRenderer::Impl::DrawShadowMap(int slot) {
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

// The sun's view-projection for the shadow map: an orthographic box around the part of
// the view frustum within `distance`, sized by that slice's bounding sphere (so turning
// the camera does not resize it) and moved in whole texels (so shadow edges do not
// crawl while the camera moves). It reaches back towards the sun for casters above.
Mat4 GlRenderer::Impl::FitLight(const Camera& cam, const Vec3& sunDir, float distance) const {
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
    const Mat4 proj =
        glm::ortho(lc.x - radius, lc.x + radius, lc.y - radius, lc.y + radius, -lc.z - back, -lc.z + radius);
    return proj * view;
}

void GlRenderer::Impl::DrawParticles(Camera& cam, const Mat4& viewProj) {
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
            const Vec3 corners[4] = {c - right * h - up * h, c + right * h - up * h, c + right * h + up * h,
                                     c - right * h + up * h};
            const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Vec3& q = corners[k];
                particleVerts.push_back({{q.x, q.y, q.z},
                                         {0, 0, 1},
                                         {col[0], col[1], col[2], col[3]},
                                         {uvs[k][0], uvs[k][1]},
                                         {0, 0, 0, 0}});
            }
        }
    }
    if (particleVerts.empty()) return;
    particles.Use();
    particles.Set("uViewProj", viewProj);
    glBindVertexArray(particleVao);
    StreamInto(particleVbo, particleCapacity, particleVerts.data(), particleVerts.size() * sizeof(GpuVertex));
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particleVerts.size()));
    glBindVertexArray(0);
    ++stats.drawCalls;
}

// Draws the scene target through the edge-smoothing filter into edgeFbo (made on first
// use, at the scene's size); false, and nothing drawn, if the driver refuses the target.
bool GlRenderer::Impl::SmoothEdges() {
    if (!EnsureEdgeTarget()) return false;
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
    glBindVertexArray(skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    ++stats.drawCalls;
    return true;
}

// Starts the held picture on its way to the window (edge smoothing, when asked for, is
// handed to the driver now) and counts it as shown; returns the target to scale it up
// from, or 0 when none is held.
GLuint GlRenderer::Impl::TakeHeld(bool emptyFrame) {
    if (!held || emptyFrame) return 0;
    // Edges are smoothed at the scene's own size (a software rasterizer pays for every
    // pixel a pass shades) and the result is scaled up by the same filtered blit.
    const GLuint source = heldSmooth && SmoothEdges() ? edgeFbo : sceneFbo;
    WorldImage::Shown();
    return source;
}

void GlRenderer::Impl::ScaleUp(GLuint source) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Filtered, even at exactly half size: unfiltered, each scene pixel shows as a hard
    // two-by-two block.
    glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

}  // namespace wk
