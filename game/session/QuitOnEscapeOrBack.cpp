// QuitOnEscapeOrBack: the back key leaves the game.
#include "game/session/QuitOnEscapeOrBack.h"

#include "engine/input/Input.h"
#include "game/session/ApplicationQuit.h"

namespace wk {

void QuitOnEscapeOrBack::Update() {
    if (Input::GetKeyDown(Key::Escape)) ApplicationQuit::Quit();
}

}  // namespace wk
