/*
 * Keeps one shared list of enabled lights in enabling order; enabling adds a light only if it is
 * missing, and both disabling and destruction erase it, so no dead pointer stays behind.
 */
#include "engine/graphics/Light.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace wk {
namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Light::~Light() { std::erase(Enabled(), this); }

const std::vector<Light*>& Light::allLights() { return Enabled(); }

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end()) Enabled().push_back(this);
}
void Light::OnDisable() { std::erase(Enabled(), this); }

}  // namespace wk
