/*
 * Turns a collider's type, size and world scale into a Bullet shape, and gives the offset and
 * volume needed to place and weigh it. The type tag picks the downcast, so it has to match the
 * collider's real class. Scale enters by absolute value, so a mirrored object keeps positive
 * extents.
 */
#include "engine/physics/detail/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace wk::detail {
namespace {
// Floor for box half extents and for radii, so a zero scale still yields a shape with some
// thickness.
constexpr float kMinSize = 1e-4f;

// The two axes across the capsule set the radius and the larger scale wins: direction 1 with scale
// (2, 3, -4) multiplies the radius by 4.
float CapsuleRadius(const CapsuleCollider& c, const Vec3& s) {
    const int a = c.direction();
    const float r1 = std::abs(s[(a + 1) % 3]), r2 = std::abs(s[(a + 2) % 3]);
    return std::max(c.radius() * std::max(r1, r2), kMinSize);
}
float CapsuleHeight(const CapsuleCollider& c, const Vec3& s) { return c.height() * std::abs(s[c.direction()]); }
}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const Collider& c, const Vec3& scale, std::vector<float>& terrainHeights) {
    const Vec3 s = glm::abs(scale);
    switch (c.type()) {
        case ColliderType::Box: {
            const Vec3 half = glm::max(static_cast<const BoxCollider&>(c).size() * s * 0.5f, Vec3{kMinSize});
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the margin inside the box; keep it small for thin boxes.
            box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ColliderType::Sphere: {
            const auto& sc = static_cast<const SphereCollider&>(c);
            return std::make_unique<btSphereShape>(std::max(sc.radius() * std::max({s.x, s.y, s.z}), kMinSize));
        }
        case ColliderType::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(c);
            // Height 2 with radius 0.5 leaves a straight part of 1; a height under two radii
            // clamps to 0 and leaves a sphere.
            const float r = CapsuleRadius(cc, s);
            // Our height includes both caps; Bullet's is the straight part only.
            const float straight = std::max(CapsuleHeight(cc, s) - 2.0f * r, 0.0f);
            switch (cc.direction()) {
                case CapsuleCollider::kAxisX: return std::make_unique<btCapsuleShapeX>(r, straight);
                case CapsuleCollider::kAxisZ: return std::make_unique<btCapsuleShapeZ>(r, straight);
                default: return std::make_unique<btCapsuleShape>(r, straight);
            }
        }
        case ColliderType::Terrain: {
            const HeightField& f = static_cast<const TerrainCollider&>(c).heightField();
            // Bullet keeps just the pointer passed below, so this vector must not be refilled or
            // resized while the shape lives.
            terrainHeights = f.Heights();
            const int n = f.Resolution();
            // Default (unflipped) quad edges split each cell from (x+1, z) to (x, z+1),
            // the diagonal HeightField::Sample uses.
            auto terrain = std::make_unique<btHeightfieldTerrainShape>(n, n, terrainHeights.data(), f.MinHeight(),
                                                                       f.MaxHeight(), 1, false);
            // Bullet's grid step is 1, so x and z stretch to the spacing while heights stay as
            // they are. `scale` plays no part for terrain.
            terrain->setLocalScaling(btVector3(f.Spacing(), 1.0f, f.Spacing()));
            terrain->buildAccelerator();
            return terrain;
        }
    }
    return std::make_unique<btEmptyShape>();
}

Vec3 LocalCenter(const Collider& c) {
    switch (c.type()) {
        case ColliderType::Box: return static_cast<const BoxCollider&>(c).center();
        case ColliderType::Sphere: return static_cast<const SphereCollider&>(c).center();
        case ColliderType::Capsule: return static_cast<const CapsuleCollider&>(c).center();
        case ColliderType::Terrain: break;
    }
    return Vec3{0.0f};
}

// The 1e-9 floor keeps a flat collider's weight above zero, so a sum of these weights can serve as
// a divisor.
float Volume(const Collider& c, const Vec3& scale) {
    const Vec3 s = glm::abs(scale);
    switch (c.type()) {
        case ColliderType::Box: {
            const Vec3 size = static_cast<const BoxCollider&>(c).size() * s;
            return std::max(size.x * size.y * size.z, 1e-9f);
        }
        case ColliderType::Sphere: {
            const float r = static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z});
            return std::max(4.0f / 3.0f * math::kPi * r * r * r, 1e-9f);
        }
        case ColliderType::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(c);
            const float r = CapsuleRadius(cc, s);
            const float straight = std::max(CapsuleHeight(cc, s) - 2.0f * r, 0.0f);
            // Cylinder plus the two caps as one sphere, with pi * r * r factored out: r 1 and
            // straight 2 give about 10.47.
            return std::max(math::kPi * r * r * (straight + 4.0f / 3.0f * r), 1e-9f);
        }
        case ColliderType::Terrain: break;
    }
    return 1e-9f;
}

// For terrain colliders alone, as the cast is unchecked. Heights from -2 to 10 put the frame at y
// 4.
Vec3 TerrainOrigin(const Collider& c) {
    const HeightField& f = static_cast<const TerrainCollider&>(c).heightField();
    return {f.OriginX(), 0.5f * (f.MinHeight() + f.MaxHeight()), f.OriginZ()};
}

}  // namespace wk::detail
