// RagdollSwitcher: collider and body switching for a model's ragdoll.
#include "game/player/RagdollSwitcher.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace wk {

void RagdollSwitcher::EnableRagdoll(bool enable) {
    for (Collider* c : GetComponentsInChildren<Collider>(true)) c->SetEnabled(enable);
    for (Rigidbody* rb : GetComponentsInChildren<Rigidbody>(true)) {
        rb->SetIsKinematic(!enable);
        if (enable) rb->WakeUp();
    }
}

}  // namespace wk
