// The map picture from above: water where the ground is under the water level, land in the
// terrain's colours elsewhere, and each pixel the ground under the camera's viewport point.
#include "engine/procgen/TopDownMap.h"

#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace wk {
namespace {

TEST(TopDownMapTest, WaterAndLandLieWhereTheCameraSeesThem) {
    Engine engine{1};
    // 100 m square, land at 5 m with a pit under the water in the north-east quarter.
    HeightField field(51, 2.0f);
    for (int z = 0; z < 51; ++z)
        for (int x = 0; x < 51; ++x) field.Set(x, z, (x > 30 && z > 30) ? -6.0f : 5.0f);
    GameObject* o = engine.CreateObject("MapCamera");
    o->transform().SetPosition({0.0f, 100.0f, 0.0f});
    o->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(50.0f);
    cam->SetAspect(1.0f);
    TopDownMapStyle style;
    style.relief = 0.0f;
    const Bitmap p = TopDownMap::Draw(field, style, *cam, 40, 40);
    ASSERT_EQ(p.width, 40);
    ASSERT_EQ(p.height, 40);
    const Vec4 land = p.At(5, 35);   // south-west
    const Vec4 water = p.At(35, 5);  // north-east: right and top of the picture
    EXPECT_GT(water.b, water.g * 0.9f);
    EXPECT_GT(water.b, land.b + 0.1f) << "deep water is bluer than the grass";
    EXPECT_NEAR(land.g, style.ground.grass.g, 0.15f);
    // Mirror images of the pit are land: the map is neither flipped nor turned.
    EXPECT_NEAR(p.At(5, 5).b, land.b, 0.05f);
    EXPECT_NEAR(p.At(35, 35).b, land.b, 0.05f);
}

}  // namespace
}  // namespace wk
