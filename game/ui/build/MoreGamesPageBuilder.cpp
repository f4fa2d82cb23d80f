// The more-games page.
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildMoreGamesPage(MenuBuildContext& ctx, GameObject* pages) {
    return EmptyPage(ctx.kit, pages, "page_moregames", "更多游戏");
}

}  // namespace wk
