// Cub: the player's cub (family member 4) as a small animal beside the player: it sits
// behind the player, facing the other way, and wears the looks chosen for member 4.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class MeshRenderer;

class Cub : public Behaviour {
public:
    static constexpr int familyNumber = 4;

    std::vector<Ref<MeshRenderer>> meshRenderers;
    int tatooMatIndex = 1;

    void Init();
    void PlaceAtBack(float zPosDiff, float yPos);
    void UpdateTexture();
    void UpdateTatoo();
};

}  // namespace wk
