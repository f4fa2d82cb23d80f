// The crafting page (a title, "即将推出" and a close button until the feature lands).
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildCraftingPage(MenuBuildContext& ctx, GameObject* pages) {
    return ComingSoonPage(ctx, pages, "page_crafting", "制作");
}

}  // namespace wk
