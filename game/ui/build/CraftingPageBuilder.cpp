// The crafting page.
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildCraftingPage(MenuBuildContext& ctx, GameObject* pages) {
    return EmptyPage(ctx.kit, pages, "page_crafting", "制作");
}

}  // namespace wk
