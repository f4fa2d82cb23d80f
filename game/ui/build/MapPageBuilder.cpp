// The map page: a title and the full map — the world's picture from above in a frame,
// with the icons and the player's arrow that FullScreenMap lays over it when it opens.
// The picture and the top-down camera come from the scene that builds the world.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/FullScreenMap.h"

namespace wk {

using namespace uikit;

namespace {
constexpr float kMapSide = 440.0f;    // canvas units; the world is square
constexpr float kInGameMapY = 12.0f;  // in a game the map sits a little lower in its frame
constexpr float kArrowSize = 30.0f;
}  // namespace

GameObject* BuildMapPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_map", Tr("pages.page_map"));
    Image* fullMap = kit.Panel("FullMiniMap", page, kCenter, Vec2{900.0f, 490.0f}, Vec2{0.0f, 34.0f},
                               Vec4{0.0f, 0.0f, 0.0f, 0.35f}, 20.0f);
    fullMap->gameObject().SetActive(false);
    fullMap->SetRaycastTarget(false);
    ctx.parts.fullMiniMap = &fullMap->gameObject();

    GameObject* icons = kit.Place(kit.Node("MapIcons", &fullMap->gameObject()), kCenter, Vec2{kMapSide, kMapSide},
                                  Vec2{0.0f, kInGameMapY});
    // Child 0: the picture; child 1: the compass; icons follow, the arrow last.
    Image* picture = kit.Panel("MapPicture", icons, kCenter, Vec2{kMapSide, kMapSide}, Vec2{0.0f},
                               Vec4{1.0f, 1.0f, 1.0f, 1.0f}, 0.0f);
    picture->SetRaycastTarget(false);
    kit.Label("Compass", icons, Tr("map.North"), 26.0f, kWhite, Vec2{0.5f, 0.0f}, Vec2{60.0f, 34.0f},
              Vec2{0.0f, -20.0f})
        ->bold = true;

    GameObject* arrowObject = kit.Place(kit.Node("PlayerArrow", icons), kCenter, Vec2{kArrowSize, kArrowSize});
    auto* arrow = arrowObject->AddComponent<Image>();
    arrow->picture = FullScreenMap::ArrowPicture();
    arrow->SetRaycastTarget(false);
    arrowObject->SetActive(false);

    auto* map = fullMap->gameObject().AddComponent<FullScreenMap>();
    map->iconsParent = icons->GetComponent<RectTransform>();
    map->playerIconRect = arrowObject->GetComponent<RectTransform>();
    map->mapPicture = picture;
    map->originalYPos = kInGameMapY;
    return page;
}

}  // namespace wk
