// GlRenderer: the OpenGL 3.3 scene renderer (see the header for what it draws and how it
// keeps the cost down). Here: the system's frame hooks, the programs and buffers made on
// first use, and the order of one camera's passes; GlRendererImpl.h lists where the rest
// lives.
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/graphics/GraphicsQuality.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/WorldImage.h"
#include "engine/render/GlRendererImpl.h"
#include "engine/render/GlShaders.h"

namespace wk {

using gldraw::SetVertexLayout;

GlRenderer::Impl::~Impl() {
    if (!initialised) return;
    for (auto& [k, g] : meshes) Free(g);
    GLuint buffers[] = {instanceBuffer, batchVbo, batchIndices, particleVbo};
    glDeleteBuffers(4, buffers);
    GLuint vaos[] = {batchVao, skyVao, particleVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteFramebuffers(2, shadowFbo);
    glDeleteTextures(2, shadowTex);
    FreeSceneTarget();
}

bool GlRenderer::Impl::Init() {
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
                litOk = litOk && lit[shadow][patterns][wet].BuildVariant(name, defines, litVertex.c_str(),
                                                                         shaders::kLitFragment);
            }
        }
    }
    if (!litOk || !unlit.BuildVariant("unlit", "#define UNLIT\n", meshVertex.c_str(), shaders::kMeshFragment) ||
        !lava.BuildVariant("lava", "#define LAVA\n", meshVertex.c_str(), shaders::kMeshFragment) ||
        !water[0].BuildVariant("water", "#define WATER\n", meshVertex.c_str(), shaders::kMeshFragment) ||
        !water[1].BuildVariant("water+shadows", "#define WATER\n#define SHADOWS\n", meshVertex.c_str(),
                               shaders::kMeshFragment) ||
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
    glGenBuffers(1, &batchIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIndices);  // part of the batch's vertex array
    glGenVertexArrays(1, &skyVao);
    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    glBindVertexArray(particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
    SetVertexLayout(false);
    glBindVertexArray(0);
    return true;
}

const Light* GlRenderer::Impl::Sun() const {
    if (const Light* s = RenderSettings::sun.get(); s && s->isActiveAndEnabled() && s->type == LightType::Directional)
        return s;
    for (const Light* l : Light::allLights())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

// What one camera's picture needs worked out on the CPU: the sun and the shadow map's
// box, the draw list and the frame's buffers.
GlRenderer::Impl::CameraFrame GlRenderer::Impl::PrepareCamera(Camera& cam) {
    CameraFrame f;
    f.cam = &cam;
    const Mat4 viewProj = cam.viewProjectionMatrix();
    f.viewProj = viewProj;
    f.camPos = cam.transform().position();

    // Sun and the shadow map's box, worked out first: gathering marks the casters inside it.
    const Light* sun = Sun();
    Vec3 sunDir(0.3f, 0.8f, 0.2f);
    Vec3 sunColor = Vec3(RenderSettings::sunColor) * RenderSettings::sunIntensity;
    if (sun) {
        sunDir = -sun->direction();
        sunColor = sun->finalColor();
    }
    sunDir = math::Normalized(sunDir);
    f.sunDir = sunDir;
    f.sunColor = sunColor;
    f.hasSun = sun != nullptr;
    const ShadowQuality sq = GraphicsQuality::shadowQuality();
    f.shadowQuality = sq;
    const bool shadows = sun && sun->shadows != LightShadows::None && sq != ShadowQuality::Off && !cam.orthographic();
    if (shadows) EnsureShadowMap(GraphicsQuality::shadowMapSize());
    shadowPassOn = shadows && shadowFbo[0] && !skip.shadows;
    // Without a map for this camera yet, the frame draws one before its surfaces and
    // reads it; otherwise it reads last frame's and draws the next after them.
    const bool shadowFirst = shadowPassOn && shadowCamera != &cam;
    f.shadowFirst = shadowFirst;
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

    if (shadowPassOn) {
        const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
        f.shadowMatrix = bias * shadowVP;
    }
    return f;
}

// One camera's passes, from what PrepareCamera worked out.
void GlRenderer::Impl::DrawCamera(const CameraFrame& f) {
    Camera& cam = *f.cam;
    const int vx = static_cast<int>(cam.rect().x * targetW), vy = static_cast<int>(cam.rect().y * targetH);
    const int vw = std::max(1, static_cast<int>(cam.rect().z * targetW)),
              vh = std::max(1, static_cast<int>(cam.rect().w * targetH));
    const Mat4& viewProj = f.viewProj;
    const Vec3& camPos = f.camPos;
    const Vec3& sunDir = f.sunDir;
    const Vec3& sunColor = f.sunColor;
    const Mat4& shadowMatrix = f.shadowMatrix;
    const ShadowQuality sq = f.shadowQuality;
    if (f.shadowFirst) {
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
    } else if (clear == CameraClearFlags::Skybox || clear == CameraClearFlags::DepthOnly) {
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
    SetScene(cam, viewProj, shadowMatrix, camPos, sunDir, sunColor, shadowMode);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMode ? shadowTex[shadowRead] : 0);
    current = nullptr;
    groupUniforms.clear();
    DrawBatch(false);
    DrawGroups(false, false);

    // The sky last among the opaque things: only the pixels nothing covered are shaded.
    if (clear == CameraClearFlags::Skybox && !skip.sky) DrawSky(viewProj, camPos, sunDir, f.hasSun);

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

// The cameras that draw a picture, in the order they draw.
std::vector<Camera*> GlRenderer::DrawingCameras() {
    std::vector<Camera*> cams;
    for (Camera* c : Camera::allCameras())
        if (c->drawsImage()) cams.push_back(c);
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cams;
}

void GlRenderer::PrepareWorld() {
    Impl& d = *impl_;
    d.ahead.reset();
    // Not for a scene about to draw its first frame late, nor for the benchmark's empty
    // frames (nothing of the world is worked out in them); several cameras keep one list
    // each, so they are worked out as they draw.
    if (drawLate_ || emptyFrames || d.broken || !d.initialised) return;
    const std::vector<Camera*> cams = DrawingCameras();
    if (cams.size() != 1) return;
    // The UI just drawn goes to the driver's threads first, so they fill it while this works.
    glFlush();
    // stats() keeps telling of the picture just drawn; the counts made here go with the next.
    const Stats drawn = d.stats;
    d.stats = {};
    d.smoothShading = GraphicsQuality::smoothShading();
    d.ahead = d.PrepareCamera(*cams[0]);
    d.aheadStats = d.stats;
    d.stats = drawn;
    d.aheadWidth = d.width;
    d.aheadHeight = d.height;
}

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
    impl_->ahead.reset();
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
    ++d.frameNumber;
    d.smoothShading = GraphicsQuality::smoothShading();
    // Below full size, or for the edge-smoothing pass, the scene goes to its own target and
    // is copied to the window with one pass that covers all of it, so the window itself
    // needs no clear.
    const float scale = emptyFrames ? 1.0f : GraphicsQuality::renderScale();
    const bool smoothEdges = !emptyFrames && GraphicsQuality::antiAliasing() == AntiAliasing::Fxaa && !d.skip.edges;
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.width) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(d.height) * scale)));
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
        d.ahead.reset();
        return;
    }
    if (const Camera* main = Camera::main()) WorldImage::Drawn(*main);
    const std::vector<Camera*> cams = DrawingCameras();
    if (d.ahead && cams.size() == 1 && cams[0] == d.ahead->cam && d.aheadWidth == d.width &&
        d.aheadHeight == d.height) {
        d.stats = d.aheadStats;  // counted as it was worked out
        d.DrawCamera(*d.ahead);
    } else {
        for (Camera* c : cams) d.DrawCamera(d.PrepareCamera(*c));
    }
    d.ahead.reset();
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
    if (Time::frameCount() % 120 == 0) {
        d.Collect();
        d.ForgetIdlePieces();
    }
}

}  // namespace wk
