// GlRenderer's off-screen targets: the scene's own target (drawn below the window's size
// or for edge smoothing), the edge-smoothed copy of it, and the two shadow maps.
#include "engine/core/Log.h"
#include "engine/render/GlRendererImpl.h"

namespace wk {

void GlRenderer::Impl::FreeSceneTarget() {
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

// A filtered, edge-clamped RGBA8 colour texture of w x h, for a target to draw into and
// be read back from.
GLuint GlRenderer::Impl::MakeColorTexture(int w, int h) {
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return tex;
}

// A colour and depth target of w x h; false (and none) if the driver refuses it.
bool GlRenderer::Impl::EnsureSceneTarget(int w, int h) {
    if (sceneFbo && w == sceneW && h == sceneH) return true;
    FreeSceneTarget();
    sceneColor = MakeColorTexture(w, h);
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

// The edge-smoothed copy's target at the scene's size, made on first use; false if the
// driver refuses it (it is then not asked for again).
bool GlRenderer::Impl::EnsureEdgeTarget() {
    if (!edgeFbo && !edgeRefused) {
        edgeColor = MakeColorTexture(sceneW, sceneH);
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
    return edgeFbo != 0;
}

void GlRenderer::Impl::EnsureShadowMap(int size) {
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
bool GlRenderer::Impl::MakeShadowMap(int size, GLuint& tex, GLuint& fbo) {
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

}  // namespace wk
