// SlopedGround: a slab of ground tilted about the world's x axis, for tests of what stands
// or walks on a slope (the flat test grounds never show slope rules). The slab's top face
// passes through `topCentre`; a positive angle raises the ground toward -z, so walking
// along +z goes downhill.
//
//   test::SlopedGround hill = test::SlopedGround::Make(engine, "Terrain", 20.0f);
//   player.SetPosition({0, hill.HeightAt(0, 0) + 0.05f, 0});
//   EXPECT_LT(math::Angle(player.up(), hill.normal), 1.0f);
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace wk {
class Engine;
class GameObject;
}  // namespace wk

namespace wk::test {

struct SlopedGround {
    GameObject* object = nullptr;
    Vec3 normal{0.0f, 1.0f, 0.0f};  // of the top face, world space
    Vec3 topCentre{0.0f};

    // Ground height of the top face under (x, z).
    float HeightAt(float x, float z) const;

    // A box collider (no rigid body) tagged `tag`, on the default layer unless `layer` says.
    static SlopedGround Make(Engine& engine, const std::string& tag, float degrees, const Vec3& topCentre = Vec3{0.0f},
                             const Vec3& size = Vec3{200.0f, 1.0f, 200.0f}, int layer = 0);
};

}  // namespace wk::test
