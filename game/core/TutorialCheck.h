// TutorialCheck: put it on any screen or world object that should explain itself the first
// time it shows. Each time the object becomes active, the running session is asked to
// show the hint stored under the object's name (once per installation); without a
// session it does nothing. The object's name is the hint's key in the hint table.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class TutorialCheck : public Behaviour {
public:
    bool shouldPauseGame = false;  // a hint worth reading holds the game until its OK

protected:
    void OnEnable() override;
};

}  // namespace wk
