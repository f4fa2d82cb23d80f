/*
 * Builds a tilted box and keeps its top plane, so that heights on the slope can be computed
 * without a physics query.
 */
#include "support/SlopedGround.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace wk::test {

// At 20 degrees the normal is about (0, 0.94, 0.34), so z -10 lies 3.64 above topCentre. The tilt
// must stay below 90 degrees, where normal.y reaches zero.
float SlopedGround::HeightAt(float x, float z) const {
    // The plane through topCentre with this normal: n . (p - c) = 0.
    return topCentre.y - (normal.x * (x - topCentre.x) + normal.z * (z - topCentre.z)) / normal.y;
}

SlopedGround SlopedGround::Make(Engine& engine, const std::string& tag, float degrees, const Vec3& topCentre,
                                const Vec3& size, int layer) {
    SlopedGround g;
    const Quat tilt = math::Euler(degrees, 0.0f, 0.0f);
    g.normal = tilt * math::kUp;
    g.topCentre = topCentre;
    g.object = engine.CreateObject(tag + "Slope");
    g.object->SetTag(tag);
    g.object->SetLayer(layer);
    // The box is positioned by its middle, half a thickness below the top face along the normal.
    g.object->transform().SetPositionAndRotation(topCentre - g.normal * (size.y * 0.5f), tilt);
    g.object->AddComponent<BoxCollider>(size);
    return g;
}

}  // namespace wk::test
