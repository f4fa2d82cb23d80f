// SceneryBuilder: trees, rocks and grass spread over the open world from the seed. A few
// shared meshes serve many renderers (the renderer draws them instanced); trees and rocks
// get simple static colliders so the animal walks round them instead of through them.
#pragma once

#include "engine/scene/Engine.h"

namespace wk {

class WorldTerrain;
struct WorldLook;

class SceneryBuilder {
public:
    struct Counts {
        int trees = 0;
        int rocks = 0;
        int grass = 0;
        int flowers = 0;
    };

    // How much to place; the defaults are the game world's.
    int treeCount = 420;
    int rockCount = 160;
    int grassCount = 500;

    // The look chooses the tree kinds and colours and scales the counts.
    Counts Build(Engine& engine, const WorldTerrain& terrain, Transform* parent, const WorldLook& look) const;
};

}  // namespace wk
