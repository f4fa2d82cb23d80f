// CollectiblesBuilder: puts the quest items of the collectibles plan into the open world —
// each item's model, its trigger (tagged "Chest", "Gem", "Book" or "OtherMagicItem", which
// the player reacts to), a glint a player notices from 30 m, its guards and, for guarded
// chests and gems, the placer that reveals them. It also raises the island in the lake
// that one of the landmarks needs. Everything but the island hangs under one parent with
// ShowItems, built switched off: the items come to life when a game starts.
#pragma once

#include <vector>

#include "game/content/CollectiblePlan.h"
#include "game/scenes/CollectibleSites.h"

namespace wk {

class Engine;
class GameObject;
class QuestItem;
class Transform;
class WorldTerrain;

class CollectiblesBuilder {
public:
    static constexpr float kTriggerRadius = 2.2f;
    static constexpr float kModelScale = 1.6f;
    static constexpr float kGuardDistance = 7.0f;

    struct Built {
        GameObject* root = nullptr;    // carries ShowItems; the session's magic items parent
        GameObject* island = nullptr;  // "Terrain"
        CollectibleSites sites;
        std::vector<QuestItem*> items;
    };

    static Built Build(Engine& engine, const WorldTerrain& terrain, Transform* parent, const CollectiblePlan& plan);
    // The island: stacked rock terraces rising out of the lake, walkable ("Terrain").
    static GameObject* BuildIsland(Engine& engine, const CollectibleSites& sites, Transform* parent);
};

}  // namespace wk
