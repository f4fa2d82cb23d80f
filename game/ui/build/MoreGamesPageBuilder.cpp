// The more-games page (a title, "即将推出" and a close button until the feature lands).
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildMoreGamesPage(MenuBuildContext& ctx, GameObject* pages) {
    return ComingSoonPage(ctx, pages, "page_moregames", Tr("pages.page_moregames"));
}

}  // namespace wk
