// The get-points page (a title, "即将推出" and a close button until the feature lands).
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildPointsPage(MenuBuildContext& ctx, GameObject* pages) {
    return ComingSoonPage(ctx, pages, "page_points", "获取点数");
}

}  // namespace wk
