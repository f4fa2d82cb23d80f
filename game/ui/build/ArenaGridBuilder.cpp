// The arena submenu's level grid.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace wk {

using namespace uikit;

void BuildArenaGrid(MenuBuildContext& ctx, GameObject* battleItems) {
    Image* grid =
        ctx.kit.Panel("ArenaGrid", battleItems, kTopCenter, Vec2{700.0f, 150.0f}, Vec2{0.0f, 70.0f}, kPanel, 18.0f);
    grid->SetRaycastTarget(false);
}

}  // namespace wk
