// GlRenderer: draws the engine's scene data with OpenGL 3.3 in the Render hook — every
// enabled camera in depth order, the sky gradient and sun, mesh renderers lit by the
// scene's lights (one directional sun with a shadow map that follows
// QualitySettings::shadowDistance, up to four point lights per draw), fog, animated water,
// glowing lava and particle billboards. What stands below a water surface turns towards the
// water's colour, organic meshes shade with their smooth normals at high quality, and the
// scene may pass through an edge-smoothing filter before it is scaled up to the window
// (see GraphicsQuality). Needs a current GL context (the Window's); never add it to a
// headless engine.
//
// Cost control, as software GL needs it: frustum culling against renderer bounds, terrain
// chunks drawn at the level of detail their distance asks for, one instanced draw per
// mesh used by several renderers (trees, grass, rocks), and small one-off meshes
// (creature parts, lone props) merged on the CPU into one streamed batch without their
// back faces, each kept in world space while it stays as it was. Without shadows the
// batch takes the small repeated meshes too. Meshes are uploaded once per Mesh::version, and the
// main camera's draw list is worked out at the end of the frame before (PrepareWorld).
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/EngineSystem.h"

namespace wk {

class Camera;

class GlRenderer final : public EngineSystem {
public:
    struct Stats {
        int drawCalls = 0;
        int drawn = 0;      // renderers drawn
        int culled = 0;     // renderers outside every camera
        int batched = 0;    // renderers merged into the CPU batch
        int instanced = 0;  // renderers drawn by instanced draws of two or more
        int uploads = 0;    // mesh uploads this frame
        int triangles = 0;
    };

    GlRenderer();
    ~GlRenderer() override;

    // The world is drawn at the start of a frame, as the frame before left it: the driver
    // (a software rasterizer's threads, or a GPU) then fills its pixels while the game
    // updates. Drawn below the window's size (or for edge smoothing), the picture is held in
    // the scene target and scaled up into the window at the start of the next frame, which
    // again overlaps that frame's update instead of waiting for the picture at the end of
    // its own: the world on screen is then two steps behind the game, the UI drawn at Render
    // none (WorldImage keeps what is placed on the world in step with the picture). A
    // scene's first frame (and the very first) draws the world at Render instead, once its
    // objects have started, and shows it at once.
    void BeginFrame() override;
    void Render() override;
    void EndFrame() override {}
    void OnSceneUnloaded() override;

    // Works out the main camera's next picture (what it sees, the draw list, the frame's
    // buffers) as this frame leaves the world, once the UI is handed to the driver and
    // before the window is presented: the CPU work then overlaps the driver filling this
    // frame, and the next frame only issues the draws. The window loop calls it last,
    // after the frame's objects are destroyed.
    void PrepareWorld();

    // The drawable size in pixels (the window sets it).
    void SetViewport(int width, int height);
    const Stats& stats() const;
    // Clear and nothing else: the floor a frame cannot go below.
    bool emptyFrames = false;

private:
    static std::vector<Camera*> DrawingCameras();
    void DrawWorld();
    // Smooths and scales the held picture up into the window, under the UI; false when no
    // picture is held.
    bool ShowHeldWorld();

    bool drawLate_ = true;       // draw the world at Render (a new scene's first frame)
    bool worldDrawn_ = false;    // this frame's world is drawn already
    bool showAtRender_ = false;  // the picture drawn this frame is shown at Render
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace wk
