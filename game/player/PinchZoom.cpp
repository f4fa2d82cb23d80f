// PinchZoom: two-finger zoom by the change of distance between the fingers.
#include "game/player/PinchZoom.h"

#include <algorithm>

#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"

namespace wk {

// While exactly two fingers touch, scales the change in their distance into a zoom step for the
// camera.
void PinchZoom::Update() {
    if (Input::touchCount() != 2) return;
    Camera* cam = GetComponent<Camera>();
    if (!cam) return;
    const Touch a = Input::GetTouch(0);
    const Touch b = Input::GetTouch(1);
    // Subtracting each finger's delta gives its position before the last movement.
    const float before = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float now = glm::length(a.position - b.position);
    // Spreading from 100 to 140 gives -40; at speed 0.5 a field of view of 60 narrows to 40.
    const float d = before - now;
    if (cam->orthographic())
        cam->SetOrthographicSize(std::max(cam->orthographicSize() + d * orthoZoomSpeed, minFieldOfView));
    else
        cam->SetFieldOfView(std::clamp(cam->fieldOfView() + d * perspectiveZoomSpeed, minFieldOfView, maxFieldOfView));
}

}  // namespace wk
