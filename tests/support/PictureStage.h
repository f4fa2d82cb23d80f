// PictureStage: the bare stage of the renderer's picture tests, so what a test measures
// stands out against nothing: no fog, a shadowless sun from `sunEuler`, the ambient light
// given, and the main camera at `cameraAt` looking at `lookAt` over a black background.
//
//   test::PictureStage::Make(engine, {70, 0, 0}, {0.1f, 0.1f, 0.1f}, {0, 2, -11}, {0, 2, 0});
#pragma once

#include "engine/math/Math.h"

namespace wk {
class Engine;
}  // namespace wk

namespace wk::test {

struct PictureStage {
    static void Make(Engine& engine, const Vec3& sunEuler, const Vec3& ambient, const Vec3& cameraAt,
                     const Vec3& lookAt);
};

}  // namespace wk::test
