// SceneMaterials: the two kinds of material the scene builders make for their props — lit
// (shaded by the sun, the default) and glowing (unlit, bright, casting no shadow, so it
// reads as light of its own against any sky).
#pragma once

#include <memory>
#include <string>

#include "engine/graphics/Material.h"

namespace wk::scenes {

inline MaterialPtr Lit(const std::string& name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

inline MaterialPtr Glow(const std::string& name, const Vec3& emission, float alpha = 1.0f) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shading = ShadingMode::Unlit;
    m->emission = emission;
    m->castShadows = false;
    if (alpha < 1.0f) {
        m->transparent = true;
        m->color = {1.0f, 1.0f, 1.0f, alpha};
    }
    return m;
}

}  // namespace wk::scenes
