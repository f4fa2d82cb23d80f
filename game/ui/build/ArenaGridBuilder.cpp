// The arena submenu's level grid ("即将推出" until the arena's levels land).
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wk {

using namespace uikit;

void BuildArenaGrid(MenuBuildContext& ctx, GameObject* battleItems) {
    Image* grid =
        ctx.kit.Panel("ArenaGrid", battleItems, kTopCenter, Vec2{700.0f, 150.0f}, Vec2{0.0f, 70.0f}, kPanel, 18.0f);
    grid->SetRaycastTarget(false);
    // Until the arena's levels land the grid says so; the submenu's 返回 closes it.
    ctx.kit.Label("ComingSoon", &grid->gameObject(), Tr("menuPopups.ComingSoon"), 28.0f, kSoftWhite, kCenter,
                  Vec2{600.0f, 60.0f});
}

}  // namespace wk
