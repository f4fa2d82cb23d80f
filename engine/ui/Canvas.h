// Canvas: the root of a UI tree. It fills the screen and decides how canvas units map to
// pixels: with ScaleWithScreenSize, layouts are authored at the reference resolution and
// scaled by a factor that blends the width and height ratios (matchWidthOrHeight 0 =
// follow the width, 1 = follow the height; blended in log space so 2× wider and 2× taller
// balance). Canvases draw and take pointers in sortOrder, higher on top.
//
// The screen size is the window's, set by the window through UISystem::SetScreenSize (or
// on one canvas with SetScreenSize, as tests do); until then it is the reference resolution.
// A canvas under another canvas is laid out as a plain rect of the outer one.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIRect.h"

namespace wk {

class RectTransform;

class Canvas final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    const Vec2& referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(const Vec2& r);
    ScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(ScaleMode m) { scaleMode_ = m; }
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = math::Clamp01(m); }
    // Pixels per canvas unit in ConstantPixelSize mode.
    float constantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float s);
    int sortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    // The screen this canvas fills, in pixels.
    Vec2 screenSize() const;
    void SetScreenSize(const Vec2& size);
    void ClearScreenSize() { hasScreenSize_ = false; }
    // Pixels per canvas unit now.
    float scaleFactor() const;
    UIRect screenRect() const { return {0.0f, 0.0f, screenSize().x, screenSize().y}; }

    // Outermost canvas of its tree (not below another canvas).
    bool isRootCanvas() const;
    RectTransform& rectTransform();
    // Brings every rect of this canvas's tree up to date (the renderer calls it once per frame).
    void Layout();

    // Enabled canvases on active objects, in the order they were enabled.
    static const std::vector<Canvas*>& Enabled();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Vec2 referenceResolution_{1280.0f, 720.0f};
    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    float match_ = 0.5f;
    float constantScale_ = 1.0f;
    int sortOrder_ = 0;
    bool hasScreenSize_ = false;
    Vec2 screenSize_{0.0f};
};

}  // namespace wk
