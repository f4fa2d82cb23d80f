// Button: raises onClick when pressed and released over it (or Click() from a script),
// while interactable and active. The press state is there for the renderer's tint.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace wk {

class Button : public Selectable {
public:
    Event<> onClick;

protected:
    void OnClick() override { onClick.Raise(); }
};

}  // namespace wk
