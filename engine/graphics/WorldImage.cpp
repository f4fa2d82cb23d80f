/*
 * Keeps two static snapshots of a camera and its bar anchors. Drawing overwrites the first,
 * presenting copies it into the second, and screen lookups read only the second. A lookup made
 * between drawing and presenting therefore still projects through the older picture.
 */
#include "engine/graphics/WorldImage.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/FloatingBar.h"

namespace wk {

WorldImage::Picture& WorldImage::drawn() {
    static Picture p;
    return p;
}

WorldImage::Picture& WorldImage::shown() {
    static Picture p;
    return p;
}

void WorldImage::Drawn(const Camera& cam) {
    Picture& p = drawn();
    p.valid = true;
    p.view = cam.worldToCameraMatrix();
    p.viewProj = cam.viewProjectionMatrix();
    p.pixelRect = {cam.rect().x * static_cast<float>(Camera::screenWidth()),
                   cam.rect().y * static_cast<float>(Camera::screenHeight()), cam.pixelWidth(), cam.pixelHeight()};
    // Cleared first, so a bar that has gone since the last drawing leaves no stale anchor behind.
    p.anchors.clear();
    for (const FloatingBar* bar : FloatingBar::allBars()) p.anchors[bar->InstanceId()] = bar->worldAnchor();
}

void WorldImage::Shown() { shown() = drawn(); }

void WorldImage::Reset() {
    drawn() = {};
    shown() = {};
}

std::optional<Vec3> WorldImage::ScreenPoint(const FloatingBar& bar) {
    const Picture& p = shown();
    if (!p.valid) return std::nullopt;
    const auto it = p.anchors.find(bar.InstanceId());
    if (it == p.anchors.end()) return std::nullopt;
    const Vec4 clip = p.viewProj * Vec4(it->second, 1.0f);
    const float depth = -(p.view * Vec4(it->second, 1.0f)).z;
    // As the camera's own mapping: a point behind it mirrors through the centre, and callers
    // check the depth before drawing anything there.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps clip range -1..1 onto the viewport: with x 100 and width 800, a clip ratio of 0.5 gives
    // 100 + 0.75 * 800 = 700.
    return Vec3{p.pixelRect.x + (clip.x / w * 0.5f + 0.5f) * p.pixelRect.z,
                p.pixelRect.y + (clip.y / w * 0.5f + 0.5f) * p.pixelRect.w, depth};
}

}  // namespace wk
