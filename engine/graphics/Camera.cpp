/*
 * Keeps the list of enabled cameras, picks the main one from it, and converts points between
 * world, viewport and screen space. The output size is one static value shared by all cameras, so
 * a resize reaches them without a call on each. The screen functions only add the viewport rect
 * and then go through the viewport ones. Setters that shape the projection bump settingsVersion_
 * through Changed, and frustum() compares that counter to decide whether its cached planes still
 * hold.
 */
#include "engine/graphics/Camera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace wk {
namespace {

// Enabled cameras live here from OnEnable to OnDisable; few, so order-keeping erase.
std::vector<Camera*>& Enabled() {
    // Built on first use, so it exists by the time the first camera enables itself.
    static std::vector<Camera*> list;
    return list;
}
Ref<Camera>& MainCache() {
    static Ref<Camera> cached;
    return cached;
}
struct ScreenSize {
    int width = 1280;
    int height = 720;
};
ScreenSize& Screen() {
    static ScreenSize s;
    return s;
}
bool QualifiesAsMain(const Camera* c) {
    // The null test comes first because main() passes whatever the cache holds, including nothing.
    return c && c->isActiveAndEnabled() && c->drawsImage() && c->gameObject().CompareTag("MainCamera");
}

}  // namespace

Camera::Camera() = default;
Camera::~Camera() {
    // Normally gone since OnDisable; a camera freed without it must not linger.
    std::erase(Enabled(), this);
}

// The cached camera is tested again on each call, since its tag, active state or drawsImage may
// have changed since it was stored. Only when that fails are the enabled cameras scanned in order,
// and a scan without a match empties the cache.
Camera* Camera::main() {
    Ref<Camera>& cached = MainCache();
    if (Camera* c = cached.get(); QualifiesAsMain(c)) return c;
    for (Camera* c : Enabled()) {
        if (QualifiesAsMain(c)) {
            cached = Ref<Camera>(c);
            return c;
        }
    }
    cached.reset();
    return nullptr;
}

// This is the live list: enabling or disabling a camera while looping over it invalidates the
// iterators.
const std::vector<Camera*>& Camera::allCameras() { return Enabled(); }

void Camera::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning(Str() << "Camera::SetScreenSize(" << width << ", " << height
                           << ") ignored: pass the drawable size in pixels, both above 0");
        return;
    }
    Screen() = {width, height};
}
int Camera::screenWidth() { return Screen().width; }
int Camera::screenHeight() { return Screen().height; }

void Camera::OnEnable() {
    // A repeated OnEnable leaves a single entry, so a loop over allCameras meets each camera once.
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Camera::OnDisable() { std::erase(Enabled(), this); }

void Camera::SetFieldOfView(float degrees) {
    // The range keeps the tangent of the half angle above zero and finite; projection and
    // ViewportToWorldPoint both rely on it.
    fieldOfView_ = std::clamp(degrees, 1e-3f, 179.0f);
    Changed();
}
void Camera::SetNearClipPlane(float d) {
    // With a near plane of 0 the perspective matrix would give all points the same depth.
    near_ = std::max(d, 1e-4f);
    Changed();
}
void Camera::SetFarClipPlane(float d) {
    far_ = d;
    Changed();
}
void Camera::SetOrthographic(bool on) {
    orthographic_ = on;
    Changed();
}
void Camera::SetOrthographicSize(float size) {
    orthographicSize_ = size;
    Changed();
}
void Camera::SetAspect(float a) {
    // Written as a negation so that NaN is refused too. Zero cannot be set here because aspect_
    // uses it to mean "follow the viewport".
    if (!(a > 0.0f)) {
        Log::Warning(Str() << "Camera '" << gameObject().name() << "': aspect " << a
                           << " ignored; pass width / height above 0, or ResetAspect() to follow the screen");
        return;
    }
    aspect_ = a;
    Changed();
}
void Camera::ResetAspect() {
    aspect_ = 0.0f;
    Changed();
}
void Camera::SetRect(const Vec4& r) {
    rect_ = r;
    Changed();
}

float Camera::pixelWidth() const { return static_cast<float>(Screen().width) * rect_.z; }
float Camera::pixelHeight() const { return static_cast<float>(Screen().height) * rect_.w; }

float Camera::aspect() const {
    if (aspect_ > 0.0f) return aspect_;
    const float h = pixelHeight();
    // A viewport without height answers 1 instead of dividing by zero. At 1280 x 720, a rect of
    // half width and full height gives 640 / 720 = 0.89.
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, which is how scale stays out. For an unrotated
    // camera at the origin, a point 5 units ahead has z = 5 after the inverse and -5 after the
    // flip.
    const Mat4 cameraToWorld = glm::translate(Mat4{1.0f}, t.position()) * glm::mat4_cast(t.rotation());
    // Our forward is +Z; GL's camera looks down -Z, hence the flip.
    return glm::scale(Mat4{1.0f}, Vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (orthographic_) {
        const float h = orthographicSize_, w = orthographicSize_ * a;
        return glm::ortho(-w, w, -h, h, near_, far_);
    }
    return glm::perspective(fieldOfView_ * math::kDeg2Rad, a, near_, far_);
}

const Frustum& Camera::frustum() const {
    const std::uint64_t tv = transform().version();
    const float a = aspect();
    // The aspect is compared separately because a screen resize changes it without touching
    // settingsVersion_. Both stored versions start at the largest value, so the first call builds
    // the planes.
    if (tv != frustumTransformVersion_ || settingsVersion_ != frustumSettingsVersion_ || a != frustumAspect_) {
        frustum_ = Frustum::FromMatrix(viewProjectionMatrix());
        frustumTransformVersion_ = tv;
        frustumSettingsVersion_ = settingsVersion_;
        frustumAspect_ = a;
    }
    return frustum_;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = worldToCameraMatrix() * Vec4(world, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // Camera space has negative z ahead, so negating it gives a positive distance in front, in
    // orthographic mode as well.
    const float depth = -view.z;
    // A point behind a perspective camera mirrors through the centre, as in the familiar
    // engines; callers check z > 0 before drawing anything there.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    // Maps -1..1 to 0..1: a clip.x / w of 0.5 becomes 0.75.
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const float sw = static_cast<float>(Screen().width), sh = static_cast<float>(Screen().height);
    return {rect_.x * sw + v.x * pixelWidth(), rect_.y * sh + v.y * pixelHeight(), v.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f, z = viewport.z;
    float halfH, halfW;
    if (orthographic_) {
        // An orthographic view is equally wide at all depths, so z plays no part in the extents.
        halfH = orthographicSize_;
        halfW = halfH * aspect();
    } else {
        // The half height grows with distance: at 60 degrees and z = 10 it is tan(30°) * 10 =
        // 5.77.
        halfH = std::tan(fieldOfView_ * 0.5f * math::kDeg2Rad) * z;
        halfW = halfH * aspect();
    }
    const Transform& t = transform();
    const Quat r = t.rotation();
    // Leaves scale out just as worldToCameraMatrix does, so that the two directions undo each
    // other. No z flip is needed, because the offset is in the transform's own axes with +Z
    // forward.
    return t.position() + r * Vec3{nx * halfW, ny * halfH, z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const float sw = static_cast<float>(Screen().width), sh = static_cast<float>(Screen().height);
    const float pw = pixelWidth(), ph = pixelHeight();
    // Undoes the rect's offset and size: with rect x and width both 0.5 on a 1280 screen, pixel
    // 960 gives (960 - 640) / 640 = 0.5. A viewport of zero size answers its centre.
    const Vec3 v{pw > 0.0f ? (screen.x - rect_.x * sw) / pw : 0.5f, ph > 0.0f ? (screen.y - rect_.y * sh) / ph : 0.5f,
                 screen.z};
    return ViewportToWorldPoint(v);
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Vec3 a = ViewportToWorldPoint({viewport, near_});
    // Orthographic rays are parallel, so only the origin depends on the viewport point.
    if (orthographic_) return Ray(a, transform().forward());
    // A second point one unit deeper at the same viewport position gives the direction, as both
    // lie on one line through the camera.
    const Vec3 b = ViewportToWorldPoint({viewport, near_ + 1.0f});
    return Ray(a, b - a);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const float sw = static_cast<float>(Screen().width), sh = static_cast<float>(Screen().height);
    const float pw = pixelWidth(), ph = pixelHeight();
    return ViewportPointToRay(
        {pw > 0.0f ? (screen.x - rect_.x * sw) / pw : 0.5f, ph > 0.0f ? (screen.y - rect_.y * sh) / ph : 0.5f});
}

}  // namespace wk
