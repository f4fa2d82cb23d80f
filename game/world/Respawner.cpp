// Respawner: watching and replacing.
#include "game/world/Respawner.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace wk {

// Start records the target's pose for later copies; Update then counts time only while the target
// is missing or counts as hidden, and makes the new copy the next target.
void Respawner::Start() {
    if (GameObject* t = target.get()) {
        posBuffer = t->transform().position();
        rotBuffer = t->transform().rotation();
    }
}

void Respawner::Update() {
    GameObject* t = target.get();
    if (t && !(replaceHidden && !t->activeSelf())) {
        // A target that is back before the delay ends cancels the count, so the next absence waits
        // in full.
        waited_ = 0.0f;
        return;
    }
    if (replace.empty()) return;
    waited_ += Time::deltaTime();
    if (waited_ < delay) return;
    waited_ = 0.0f;
    if (t) Object::Destroy(t);
    target = Resources::Instantiate(replace, posBuffer, rotBuffer);
    ++replaced_;
}

}  // namespace wk
