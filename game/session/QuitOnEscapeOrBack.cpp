// QuitOnEscapeOrBack: the back key leaves the game.
#include "game/session/QuitOnEscapeOrBack.h"

#include "engine/input/Input.h"
#include "engine/scene/Engine.h"
#include "engine/ui/UISystem.h"
#include "game/session/ApplicationQuit.h"

namespace wk {

void QuitOnEscapeOrBack::Update() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    // An Esc that ended a text edit was the field's.
    if (UISystem* ui = engine().GetSystem<UISystem>(); ui && ui->keysTakenByField()) return;
    ApplicationQuit::Quit();
}

}  // namespace wk
