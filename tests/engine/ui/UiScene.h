// A small UI scene for the widget tests: an engine with a UISystem and one canvas at the
// 1280x720 reference resolution, plus helpers that place widgets in canvas units.
#pragma once

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace wk::test {

struct UiScene {
    Engine engine;
    UISystem* ui = engine.AddSystem(std::make_unique<UISystem>());
    Canvas* canvas = engine.CreateObject("Canvas")->AddComponent<Canvas>();

    // A child object of `parent` (the canvas by default) with widget T, top-left at `pos`
    // with `size`, both in canvas units.
    template <typename T>
    T* Add(const std::string& name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        GameObject* o = engine.CreateObject(name, &(parent ? parent : &canvas->gameObject())->transform());
        T* w = o->template AddComponent<T>();
        auto& rt = *o->GetComponent<RectTransform>();
        rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rt.SetPivot({0.0f, 0.0f});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(pos);
        return w;
    }
};

}  // namespace wk::test
