// Material: how a renderer shades a mesh. Plain data; the GL renderer maps it to its
// shaders. The two texture slots hold procedural pattern ids (a body texture and a
// tattoo) so the character editor can restyle a model without new geometry.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Math.h"

namespace wk {

enum class ShadingMode { Lit, Unlit, Water, Lava };

struct TextureSlot {
    int patternId = -1;  // -1: none; otherwise a procedural pattern (stripes, spots, marks...)
    Vec4 tint{1.0f};
    float scale = 1.0f;
};

struct Material {
    std::string name;
    Vec4 color{1.0f};     // multiplies vertex colours
    Vec3 emission{0.0f};  // glow (lava, fire, magic)
    ShadingMode shading = ShadingMode::Lit;
    bool transparent = false;  // alpha from color.a
    bool castShadows = true;
    bool receiveShadows = true;
    TextureSlot bodyTexture;  // slot 0
    TextureSlot tattoo;       // slot 1
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace wk
