/*
 * Swaps in a new height field and derives the terrain's bounding box from it.
 */
#include "engine/physics/TerrainCollider.h"

namespace wk {

void TerrainCollider::SetHeightField(HeightField field) {
    field_ = std::move(field);
    ShapeChanged();
}

void TerrainCollider::LocalBox(Vec3& center, Vec3& halfExtents) const {
    // World space: the field places itself.
    const float lo = field_.MinHeight(), hi = field_.MaxHeight();
    // Heights from 2 to 10 give a centre of 6 and a half extent of 4.
    center = {field_.OriginX(), 0.5f * (lo + hi), field_.OriginZ()};
    halfExtents = {field_.Size() * 0.5f, 0.5f * (hi - lo), field_.Size() * 0.5f};
}

}  // namespace wk
