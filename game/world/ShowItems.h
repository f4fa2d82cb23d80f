// ShowItems: the parent of a group of world items (the quest items of the open world).
// They stay switched off behind the menu; when a game starts the menu calls Show, which
// switches on every direct child that is off, and each item then runs its own start-up
// (an item collected in an earlier session removes itself there).
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class ShowItems : public Behaviour {
public:
    void Show();
};

}  // namespace wk
