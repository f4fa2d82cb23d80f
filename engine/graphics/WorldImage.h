// WorldImage: what the world picture now in the window was drawn from. A renderer may show
// its world a frame after drawing it (a software rasterizer then fills the picture while
// the game updates), so overlays placed on the world, such as floating bars, must be placed
// from the camera and positions that picture was drawn with, not from where things are now;
// otherwise they run ahead of the world whenever the camera turns.
//
// The renderer calls Drawn() as it draws a world picture and Shown() once that picture is
// the one in the window; overlays ask ScreenPoint().
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "engine/math/Math.h"

namespace wk {

class Camera;
class FloatingBar;

class WorldImage {
public:
    // Records `cam` (its view, projection and pixel rectangle) and every enabled floating
    // bar's anchor, as the world is drawn through that camera.
    static void Drawn(const Camera& cam);
    // The picture last recorded by Drawn() is the one in the window now.
    static void Shown();
    // Nothing is shown any more (a new scene, or the renderer stopped pipelining).
    static void Reset();

    // Where `bar` sits on screen in the picture shown (pixels from the bottom left, and the
    // depth in front of the camera, as Camera::WorldToScreenPoint); none when no picture is
    // shown or the bar was not in it (new since): then the caller places it as it is now.
    static std::optional<Vec3> ScreenPoint(const FloatingBar& bar);

private:
    struct Picture {
        bool valid = false;
        Mat4 view{1.0f}, viewProj{1.0f};
        Vec4 pixelRect{0.0f};                             // x, y, width, height of the camera's viewport on screen
        std::unordered_map<std::uint64_t, Vec3> anchors;  // by the bar's instance id
    };
    static Picture& drawn();
    static Picture& shown();
};

}  // namespace wk
