// Camera: a view into the world. The GL renderer draws every enabled camera in order of
// depth (lowest first) into its viewport rect; the visibility pass culls renderers
// against each enabled camera's frustum. Conventions follow the familiar component
// engines: the camera looks along its transform's forward (+Z), screen points are in
// pixels with the origin at the bottom-left, and a screen point's z is the distance in
// front of the camera in world units.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/Frustum.h"
#include "engine/graphics/Ray.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace wk {

enum class CameraClearFlags {
    Skybox,      // the sky gradient of RenderSettings
    SolidColor,  // backgroundColor
    DepthOnly,   // keep what lower-depth cameras drew (overlays, picture-in-picture)
    Nothing,
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The first enabled camera tagged "MainCamera" that draws, or null. Cached; the scan
    // over the enabled cameras only happens when the cached one stops qualifying.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The output size in pixels; the window sets it on start and on every resize, tests
    // set it by hand. Cameras whose aspect was not set follow it.
    static void SetScreenSize(int width, int height);
    static int screenWidth();
    static int screenHeight();

    float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
    void SetFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool on);
    float orthographicSize() const { return orthographicSize_; }  // half the view height
    void SetOrthographicSize(float size);
    // Width over height: the viewport's unless set; ResetAspect returns to following it.
    float aspect() const;
    void SetAspect(float aspect);
    void ResetAspect();
    // Viewport in normalised screen coordinates: x, y (bottom-left), width, height.
    const Vec4& rect() const { return rect_; }
    void SetRect(const Vec4& r);
    float pixelWidth() const;
    float pixelHeight() const;

    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const Vec4& backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Vec4& c) { backgroundColor_ = c; }
    // A camera that does not draw still sees: visibility callbacks count it, so the world
    // behind another camera's picture goes on as if it were drawn.
    bool drawsImage() const { return drawsImage_; }
    void SetDrawsImage(bool on) { drawsImage_ = on; }
    // Layers this camera draws and sees.
    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }

    // World to camera space (right-handed, looking down -Z, as GL expects). Scale of the
    // camera's transform is ignored.
    Mat4 worldToCameraMatrix() const;
    // GL clip space (depth in [-1, 1]).
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }
    // Cached until the camera moves or a setting changes.
    const Frustum& frustum() const;

    // Screen: pixels (bottom-left origin) and z = distance in front of the camera.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Viewport: 0..1 across this camera's rect, z as above.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Changed() { ++settingsVersion_; }

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float aspect_ = 0.0f;  // 0: follow the viewport
    Vec4 rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Vec4 backgroundColor_{0.19f, 0.30f, 0.47f, 1.0f};
    LayerMask cullingMask_ = Layers::kAll;
    bool drawsImage_ = true;

    std::uint64_t settingsVersion_ = 0;
    mutable Frustum frustum_;
    mutable std::uint64_t frustumTransformVersion_ = ~0ull;
    mutable std::uint64_t frustumSettingsVersion_ = ~0ull;
    mutable float frustumAspect_ = 0.0f;
};

}  // namespace wk
