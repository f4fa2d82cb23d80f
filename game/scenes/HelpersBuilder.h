// HelpersBuilder: puts the running world's helper characters (data/world/helpers.toml)
// into the open world — nymphs with their guards, wizards and wise objects, each on the
// ground at its place — and registers the points nymph template that free-points
// surprises copy ("Characters/Nymph"). Each helper hangs in a group of its own under the
// quest items' parent, built switched off: they come to life when a game starts.
#pragma once

#include <vector>

#include "game/content/HelperPlan.h"

namespace wk {

class Engine;
class GameObject;
class Nymph;
class WiseObject;
class Wizard;
class WorldTerrain;

class HelpersBuilder {
public:
    static constexpr float kGuardDistance = 6.0f;

    struct Built {
        std::vector<Nymph*> nymphs;
        std::vector<Wizard*> wizards;
        std::vector<WiseObject*> wiseObjects;
    };

    static Built Build(Engine& engine, const WorldTerrain& terrain, GameObject& itemsParent, const HelperPlan& plan);
    // The template a free-points surprise instantiates: a points nymph without a marker.
    static void RegisterTemplates();
};

}  // namespace wk
