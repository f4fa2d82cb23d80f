// The upgrades page.
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildUpgradesPage(MenuBuildContext& ctx, GameObject* pages) {
    return EmptyPage(ctx.kit, pages, "page_upgrades", "升级");
}

}  // namespace wk
