// The upgrades page (a title, "即将推出" and a close button until the feature lands).
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildUpgradesPage(MenuBuildContext& ctx, GameObject* pages) {
    return ComingSoonPage(ctx, pages, "page_upgrades", "升级");
}

}  // namespace wk
