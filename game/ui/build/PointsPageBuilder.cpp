// The get-points page.
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildPointsPage(MenuBuildContext& ctx, GameObject* pages) {
    return EmptyPage(ctx.kit, pages, "page_points", "获取点数");
}

}  // namespace wk
