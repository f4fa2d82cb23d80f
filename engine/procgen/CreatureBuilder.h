// CreatureBuilder: the one generator that turns a CreatureShape into a CreatureModel —
// walkers, fliers, swimmers and many-legged crawlers alike. Every part mesh is made of
// closed, outward-wound shells around the part's pivot.
#pragma once

#include "engine/procgen/CreatureModel.h"

namespace wk {

class CreatureBuilder {
public:
    // The same shape always gives the same model. `detail` below 1 gives the coarse level
    // of the same model for far away: the same parts, pivots and colours, with fewer
    // facets and without the smallest details (eyes, nose).
    static CreatureModel Build(const CreatureShape& shape, float detail = 1.0f);
};

}  // namespace wk
