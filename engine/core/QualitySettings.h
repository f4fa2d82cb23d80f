// QualitySettings: the graphics knobs the game may turn at run time. The renderer reads
// them every frame; headless runs keep them as plain data.
#pragma once

namespace wk {

struct QualitySettings {
    // 0 full texture resolution, 1 half, 2 quarter.
    static inline int masterTextureLimit = 0;
    // Shadows are drawn up to this distance from the camera; 0 turns them off.
    static inline float shadowDistance = 50.0f;
    // Edge smoothing (a post pass) at the high level, so tree and wing edges are not
    // jagged; the medium and low levels never draw it.
    static inline bool smoothEdges = true;
};

}  // namespace wk
