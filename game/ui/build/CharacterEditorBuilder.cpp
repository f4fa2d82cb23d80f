// The character editor, over the whole menu panel.
#include "game/ui/build/ScreenBuilders.h"

namespace wk {

GameObject* BuildCharacterEditor(MenuBuildContext& ctx, GameObject* panel) {
    return EmptyPage(ctx.kit, panel, "CharacterEditor", "角色编辑");
}

}  // namespace wk
