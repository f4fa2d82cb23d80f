/*
 * Sets the global render settings and adds a sun and a main camera to the engine, giving each
 * picture test the same starting point.
 */
#include "support/PictureStage.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/scene/Engine.h"

namespace wk::test {

void PictureStage::Make(Engine& e, const Vec3& sunEuler, const Vec3& ambient, const Vec3& cameraAt,
                        const Vec3& lookAt) {
    // The settings are static and outlive an engine, so values left by an earlier test are cleared
    // before the new ones are set.
    RenderSettings::Reset();
    RenderSettings::fog = false;
    RenderSettings::ambientLight = {ambient, 1.0f};
    GameObject* sunObject = e.CreateObject("Sun");
    sunObject->transform().SetEulerAngles(sunEuler);
    auto* sun = sunObject->AddComponent<Light>(LightType::Directional);
    sun->shadows = LightShadows::None;
    RenderSettings::sun = sun;

    GameObject* camObject = e.CreateObject("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
    camObject->transform().SetPosition(cameraAt);
    // Comes after the position, since the direction to lookAt depends on where the camera stands.
    camObject->transform().LookAt(lookAt);
}

}  // namespace wk::test
