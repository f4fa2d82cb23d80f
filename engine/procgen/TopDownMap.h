// TopDownMap: a height field drawn from straight above on the CPU, as a map to look at —
// the ground in the terrain's own colours, lit from one side so hills and valleys read,
// and water over ground below the water level, darker where it is deep. Every pixel is
// the ground under one viewport point of the given camera, so anything projected through
// that camera lands on the picture where it stands in the world. Needs no GPU: the same
// picture comes out headless, in tests and in the window.
#pragma once

#include "engine/geometry/HeightField.h"
#include "engine/math/Math.h"
#include "engine/procgen/TerrainMesher.h"
#include "engine/procgen/WaterMesher.h"
#include "engine/ui/Bitmap.h"

namespace wk {

class Camera;

struct TopDownMapStyle {
    TerrainStyle ground;
    WaterColors water;
    Vec4 outside{0.08f, 0.10f, 0.14f, 1.0f};                      // beyond the height field's edge
    Vec3 lightFrom = math::Normalized(Vec3{-0.6f, 0.9f, 0.45f});  // towards the light
    float relief = 0.55f;                                         // how strongly slopes are shaded (0: flat colours)
};

class TopDownMap {
public:
    // A width × height picture of what `camera` (looking down) sees of the field.
    static Bitmap Draw(const HeightField& field, const TopDownMapStyle& style, const Camera& camera, int width,
                       int height);
    // The colour of one ground point seen from above.
    static Vec4 ColorAt(const HeightField& field, const TopDownMapStyle& style, float x, float z);
};

}  // namespace wk
