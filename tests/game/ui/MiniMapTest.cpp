// The round mini-map: the player's heading points up, markers in range become dots at
// their place, markers beyond the rim are left out unless they ask to stay on it.
#include "game/ui/MiniMap.h"

#include <gtest/gtest.h>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MiniMapMarker.h"

namespace wk {
namespace {

TEST(MiniMapTest, MarkersInRangeAreDotsAroundThePlayerWithItsHeadingUp) {
    Engine engine{1};
    GameObject* player = engine.CreateObject("Player");
    player->transform().SetForward({1.0f, 0.0f, 0.0f});  // facing east
    GameObject* mapObject = engine.CreateObject("InGameMiniMap");
    mapObject->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {170.0f, 170.0f});
    auto* map = mapObject->AddComponent<MiniMap>();
    map->target = player;

    GameObject* ahead = engine.CreateObject("Ahead");
    ahead->transform().SetPosition({75.0f, 0.0f, 0.0f});
    ahead->AddComponent<MiniMapMarker>();
    GameObject* far = engine.CreateObject("Far");
    far->transform().SetPosition({0.0f, 0.0f, -400.0f});
    far->AddComponent<MiniMapMarker>();
    engine.Step(0.02f);

    // Half the range straight ahead: half the radius straight up.
    const Vec2 p = map->MapPoint(player->transform().position(), player->transform().forward(), {75.0f, 0.0f, 0.0f});
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, -40.0f, 1e-3f);
    // East-facing: north (+z) is to the left.
    const Vec2 north = map->MapPoint(Vec3(0.0f), {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 30.0f});
    EXPECT_LT(north.x, 0.0f);
    EXPECT_EQ(map->shownMarkers(), 1);

    far->GetComponent<MiniMapMarker>()->showAtBorder = true;
    engine.Step(0.02f);
    EXPECT_EQ(map->shownMarkers(), 2);
    Object::Destroy(ahead);
    engine.Step(0.02f);
    engine.Step(0.02f);
    EXPECT_EQ(map->shownMarkers(), 1);
}

}  // namespace
}  // namespace wk
