// Private to engine/physics: turns a collider's parameters into a Bullet shape.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/detail/BulletState.h"

namespace wk {
class Collider;
namespace detail {

// The shape of `c` at the object's world scale, centred on the collider's own frame
// (capsules along their axis). Terrain reads its heights from `terrainHeights`, which
// must outlive the shape.
std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vec3& scale, std::vector<float>& terrainHeights);
// The collider's centre in its object's local space (before scale).
Vec3 LocalCenter(const Collider& c);
// Volume at the given scale, used to weight the centre of mass.
float Volume(const Collider& c, const Vec3& scale);
// Where a terrain shape's frame sits in the world (Bullet centres heightfields on their
// height range).
Vec3 TerrainOrigin(const Collider& c);

}  // namespace detail
}  // namespace wk
