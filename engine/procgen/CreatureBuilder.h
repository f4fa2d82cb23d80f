// CreatureBuilder: the one generator that turns a CreatureShape into a CreatureModel —
// walkers, fliers, swimmers and many-legged crawlers alike. Every part mesh is made of
// closed, outward-wound shells around the part's pivot.
#pragma once

#include "engine/procgen/CreatureModel.h"

namespace wk {

class CreatureBuilder {
public:
    // The same shape always gives the same model.
    static CreatureModel Build(const CreatureShape& shape);
};

}  // namespace wk
