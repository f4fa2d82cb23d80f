// Canvas: scale factor, screen size and the registry of live canvases.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace wk {
namespace {
// Tracks the enabled canvases and works out each one's screen size and pixels per canvas unit.
// OnEnable and OnDisable edit the list that Enabled hands out by reference, so a loop over it must
// not switch canvases on or off. The scale factor is computed afresh on each call from the current
// screen size.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

void LayoutTree(GameObject& o) {
    // Asking for the rect is what updates it; parents come before their children, and objects
    // without a rect are still descended through.
    if (auto* rt = o.GetComponent<RectTransform>()) (void)rt->rect();
    for (Transform* c : o.transform().children()) LayoutTree(c->gameObject());
}
}  // namespace

const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

void Canvas::Awake() { (void)rectTransform(); }
void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }

void Canvas::SetReferenceResolution(const Vec2& r) {
    // Both sides are divisors in scaleFactor, so zero must never get in.
    if (r.x <= 0.0f || r.y <= 0.0f) {
        Log::Warning(Str() << "Canvas '" << gameObject().name() << "': reference resolution must be positive, got "
                           << r.x << "x" << r.y << "; keeping " << referenceResolution_.x << "x"
                           << referenceResolution_.y);
        return;
    }
    referenceResolution_ = r;
}

void Canvas::SetConstantScaleFactor(float s) {
    // Written as a negated test so that NaN is refused too.
    if (!(s > 0.0f)) {
        Log::Warning(Str() << "Canvas '" << gameObject().name() << "': scale factor must be positive; keeping "
                           << constantScale_);
        return;
    }
    constantScale_ = s;
}

void Canvas::SetScreenSize(const Vec2& size) {
    if (size.x < 0.0f || size.y < 0.0f) {
        Log::Warning(Str() << "Canvas '" << gameObject().name() << "': screen size cannot be negative");
        return;
    }
    hasScreenSize_ = true;
    screenSize_ = size;
}

Vec2 Canvas::screenSize() const {
    // The canvas's own size wins over the window's; the last fallback makes the screen-size scale
    // 1.
    if (hasScreenSize_) return screenSize_;
    if (auto* ui = engine().GetSystem<UISystem>(); ui && ui->hasScreenSize()) return ui->screenSize();
    return referenceResolution_;
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    const Vec2 screen = screenSize();
    // A zero size is accepted by SetScreenSize but has no usable logarithm.
    if (screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    // With a 1280x720 reference and match 0.5, a 2560x360 screen gives logs 1 and -1, which blend
    // to 0 and a factor of 1.
    const float logW = std::log2(screen.x / referenceResolution_.x);
    const float logH = std::log2(screen.y / referenceResolution_.y);
    return std::exp2(math::LerpUnclamped(logW, logH, match_));
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = gameObject().transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform& Canvas::rectTransform() {
    if (auto* rt = GetComponent<RectTransform>()) return *rt;
    return *gameObject().AddComponent<RectTransform>();
}

void Canvas::Layout() { LayoutTree(gameObject()); }

}  // namespace wk
