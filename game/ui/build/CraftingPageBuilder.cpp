// The crafting page, with the spell shop.
#include "game/ui/build/ScreenBuilders.h"
#include "game/ui/build/SpellShopBuilder.h"

namespace wk {

using namespace uikit;

GameObject* BuildCraftingPage(MenuBuildContext& ctx, GameObject* pages) {
    GameObject* page = EmptyPage(ctx.kit, pages, "page_crafting", "制作");
    BuildSpellShop(ctx, page, kTopCenter, Vec2{0.0f, 130.0f});
    return page;
}

}  // namespace wk
