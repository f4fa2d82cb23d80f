// WeatherFollower: the weather's emitter follows the camera.
#include "game/world/WeatherFollower.h"

#include "engine/graphics/Camera.h"
#include "engine/scene/GameObject.h"

namespace wk {

void WeatherFollower::LateUpdate() {
    if (Camera* cam = Camera::main()) transform().SetPosition(cam->transform().position() + offset);
}

}  // namespace wk
