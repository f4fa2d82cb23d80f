// The character editor, over the whole menu panel (page bar included) on its own backdrop,
// so nothing of the menu shows through. Until the editor lands: its title, "即将推出" and a
// close button.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wk {

using namespace uikit;

GameObject* BuildCharacterEditor(MenuBuildContext& ctx, GameObject* panel) {
    UiKit& kit = ctx.kit;
    GameObject* editor = kit.Stretch(kit.Node("CharacterEditor", panel));
    editor->AddComponent<Image>(kMenuBackdropSolid);
    kit.Label("Title", editor, Tr("editor.Title"), 40.0f, kWhite, kTopCenter, Vec2{600.0f, 60.0f}, Vec2{0.0f, 40.0f})
        ->bold = true;
    kit.Label("ComingSoon", editor, Tr("editor.ComingSoon"), 30.0f, kSoftWhite, kCenter, Vec2{600.0f, 60.0f},
              Vec2{0.0f, -20.0f});
    Button* close = kit.MakeButton("EditorCloseButton", editor, Tr("editor.EditorCloseButton"), kCenter,
                                   Vec2{220.0f, 70.0f}, Vec2{0.0f, 80.0f}, kGrey, 26.0f);
    close->onClick.Subscribe([ref = Ref<GameObject>(editor)] {
        if (GameObject* e = ref.get()) e->SetActive(false);
    });
    editor->SetActive(false);
    return editor;
}

}  // namespace wk
