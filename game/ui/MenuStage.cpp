// MenuStage: switching the menu's backdrop between the stage and the plain veil.
#include "game/ui/MenuStage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace wk {

void MenuStage::OnEnable() { Show(); }

void MenuStage::Start() { Show(); }

void MenuStage::OnDisable() { Hide(); }

void MenuStage::Show() {
    if (shown_ || !set || !stageCamera) return;
    shown_ = true;
    set->SetActive(true);
    // The stage camera takes over the picture before the follow camera stops drawing, so
    // the world always has a main camera. The follow camera still sees: what happens in
    // the world behind the menu does not change because the menu shows another view.
    stageCamera->SetEnabled(true);
    if (Camera* world = worldCamera.get()) world->SetDrawsImage(false);
    if (Image* v = veil.get()) v->color = stageVeil;
    if (GameObject* a = animal.get()) restingHeading_ = a->transform().localRotation();
    clock_ = 0.0f;

    before_.ambient = RenderSettings::ambientIntensity;
    before_.fogStart = RenderSettings::fogStartDistance;
    before_.fogEnd = RenderSettings::fogEndDistance;
    before_.fogColor = RenderSettings::fogColor;
    applied_.ambient = before_.ambient * ambientBoost;
    applied_.fogStart = std::min(before_.fogStart, hazeStart);
    applied_.fogEnd = std::min(before_.fogEnd, hazeEnd);
    applied_.fogColor = Vec4(glm::mix(Vec3(before_.fogColor), Vec3(1.0f), hazeWhiten), before_.fogColor.a);
    RenderSettings::ambientIntensity = applied_.ambient;
    RenderSettings::fogStartDistance = applied_.fogStart;
    RenderSettings::fogEndDistance = applied_.fogEnd;
    RenderSettings::fogColor = applied_.fogColor;
    stageCamera->SetFarClipPlane(applied_.fogEnd + 10.0f);
}

void MenuStage::Hide() {
    if (!shown_) return;
    shown_ = false;
    if (Camera* world = worldCamera.get()) world->SetDrawsImage(true);
    if (Camera* cam = stageCamera.get()) cam->SetEnabled(false);
    if (GameObject* a = animal.get()) a->transform().SetLocalRotation(restingHeading_);
    if (GameObject* s = set.get()) s->SetActive(false);
    if (Image* v = veil.get()) v->color = plainVeil;

    if (RenderSettings::ambientIntensity == applied_.ambient) RenderSettings::ambientIntensity = before_.ambient;
    if (RenderSettings::fogStartDistance == applied_.fogStart) RenderSettings::fogStartDistance = before_.fogStart;
    if (RenderSettings::fogEndDistance == applied_.fogEnd) RenderSettings::fogEndDistance = before_.fogEnd;
    if (RenderSettings::fogColor == applied_.fogColor) RenderSettings::fogColor = before_.fogColor;
}

void MenuStage::Update() {
    GameObject* a = animal.get();
    if (!shown_ || !a || turnSeconds <= 0.0f) return;
    // Real time: the turn goes on however the game's clock stands behind the menu.
    clock_ += Time::unscaledDeltaTime();
    const float yaw = std::sin(clock_ * 2.0f * math::kPi / turnSeconds) * turnDegrees;
    a->transform().SetLocalRotation(restingHeading_ * math::AngleAxis(yaw, math::kUp));
}

}  // namespace wk
