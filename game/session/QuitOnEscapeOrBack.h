// QuitOnEscapeOrBack: quits the application when the escape key (the phone's back key)
// goes down.
#pragma once

#include "engine/scene/Behaviour.h"

namespace wk {

class QuitOnEscapeOrBack : public Behaviour {
protected:
    void Update() override;
};

}  // namespace wk
