// WorldMapBuilder: the world's maps, set up once the world and the UI stand — the top-down
// camera the full-screen map projects through, the world's picture seen from above
// (drawn on the CPU from the height field, in the skin's colours, with the trees, the lava
// and the lake), and the markers of the world's own places (the lake).
#pragma once

#include "game/scenes/WorldBuilder.h"

namespace wk {

class Engine;
class FullScreenMap;
struct WorldLook;

class WorldMapBuilder {
public:
    static constexpr int kPictureSide = 512;  // pixels; the map is shown 440 canvas units across
    // The picture side is the world's plus this margin each side, so edge markers stay on it.
    static constexpr float kMargin = 16.0f;

    // Wires `map` (when there is one) to a new top-down camera and the world's picture,
    // and marks the lake. The picture is drawn once per world (seed and look).
    static void Build(Engine& engine, const WorldBuilder::World& world, const WorldLook& look, FullScreenMap* map);
};

}  // namespace wk
