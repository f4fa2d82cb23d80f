// The map page: a title and the full map frame; until the map feature draws the map, the
// page says "即将推出" and has a close button.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace wk {

using namespace uikit;

GameObject* BuildMapPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_map", Tr("pages.page_map"));
    Image* fullMap = kit.Panel("FullMiniMap", page, kCenter, Vec2{900.0f, 460.0f}, Vec2{0.0f, 30.0f},
                               Vec4{0.0f, 0.0f, 0.0f, 0.35f}, 20.0f);
    fullMap->gameObject().SetActive(false);
    fullMap->SetRaycastTarget(false);
    ctx.parts.fullMiniMap = &fullMap->gameObject();
    AddComingSoon(ctx, page);  // over the frame
    return page;
}

}  // namespace wk
