// ImGuiLayer: the 2D pass drawn after the 3D world in the Render hook, with Dear ImGui's
// draw lists — the UI widgets as UiDrawList lays them out (texts in a CJK font found
// through fontconfig), the floating bars over objects, and an optional frame-time
// overlay. Needs the Window's ImGui and GL contexts.
#pragma once

#include <memory>

#include "engine/scene/EngineSystem.h"

namespace wk {

class ImGuiLayer final : public EngineSystem {
public:
    ImGuiLayer();
    ~ImGuiLayer() override;

    void Render() override;
    void SetViewport(int width, int height);

    bool showFrameTime = false;
    // Milliseconds of the last frames, for the overlay (the app feeds it).
    void AddFrameTime(float ms);
    // False when no Chinese-capable font was found (texts fall back to ImGui's Latin font).
    bool hasChineseFont() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wk
