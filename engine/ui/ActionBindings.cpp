// ActionBindings: a name → widget table.
#include "engine/ui/ActionBindings.h"

#include <map>

#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace wk {
namespace {
// Keeps one process-wide table from action names to weakly held widgets, and works those widgets
// from code. Trigger, Press and Release look the name up through Target, so an unknown name or a
// dead widget ends in false. Trigger makes a whole click, while Press holds the widget until a
// Release.
std::map<std::string, Ref<Selectable>, std::less<>>& Table() {
    static std::map<std::string, Ref<Selectable>, std::less<>> table;
    return table;
}
}  // namespace

void ActionBindings::Bind(std::string action, Selectable* target) { Table()[std::move(action)] = target; }

void ActionBindings::Unbind(std::string_view action) {
    auto& t = Table();
    if (auto it = t.find(action); it != t.end()) t.erase(it);
}

void ActionBindings::Clear() { Table().clear(); }

Selectable* ActionBindings::Target(std::string_view action) {
    auto& t = Table();
    auto it = t.find(action);
    return it == t.end() ? nullptr : it->second.get();
}

Event<std::string>& ActionBindings::onRefused() {
    static Event<std::string> refused;
    return refused;
}

bool ActionBindings::Trigger(std::string_view action) {
    Selectable* s = Target(action);
    // A name with no live widget fails silently; the event is only for one that exists but cannot
    // be used.
    if (s && !s->IsInteractable()) onRefused().Raise(std::string(action));
    if (!s || !s->IsInteractable()) return false;
    s->Click();
    return true;
}

bool ActionBindings::Press(std::string_view action) {
    Selectable* s = Target(action);
    if (s && !s->IsInteractable()) onRefused().Raise(std::string(action));
    if (!s || !s->IsInteractable()) return false;
    s->Press();
    return s->isPressed();
}

bool ActionBindings::Release(std::string_view action) {
    Selectable* s = Target(action);
    // Only a press made by script is ended here, never one a finger holds.
    if (!s || s->pressPointer() != Selectable::kScriptPointer) return false;
    s->Release(true);
    return true;
}

}  // namespace wk
