// RenderSkip: a debugging switch that leaves chosen passes out of the GL renderer, so a
// benchmark run can show what each one costs (WK_RENDER_SKIP=shadows,water,... in the
// environment). Nothing else changes: the game still steps and sees the same world, only
// the named pixels are not drawn.
#pragma once

#include <string>
#include <string_view>

namespace wk {

struct RenderSkip {
    bool shadows = false;    // the shadow map pass (surfaces then read as lit)
    bool sky = false;        // the sky gradient and sun
    bool terrain = false;    // terrain chunks
    bool water = false;      // water and other transparent surfaces
    bool lava = false;       // lava and unlit surfaces
    bool batch = false;      // the CPU-merged batch (creature parts, small one-off meshes)
    bool instanced = false;  // the opaque instanced draws other than terrain (trees, rocks, grass)
    bool particles = false;
    bool edges = false;    // the edge-smoothing pass
    bool upscale = false;  // the copy of the scene to the window (the window then shows nothing)

    // A comma-separated list of the names above ("all" skips every pass but the
    // copy to the window). Unknown names are logged and ignored.
    static RenderSkip Parse(std::string_view list);
    // The environment's WK_RENDER_SKIP, parsed once.
    static const RenderSkip& FromEnvironment();
    bool any() const;
    std::string Describe() const;
};

}  // namespace wk
