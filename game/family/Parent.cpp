// Parent: sitting, playtime once, and leaving when unseen.
#include "game/family/Parent.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/graphics/Renderer.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/player/ZrPlayer.h"
#include "game/core/WorldLayers.h"
#include "game/core/SessionPort.h"

namespace wk {

using FIS = FamilyInteractionState;

void Parent::FireTrigger(const char* name) {
    // A model whose animator lacks the named trigger skips the animation, and the caller's other
    // steps still run.
    if (Animator* a = myAnimator.get(); a && a->HasParameter(name)) a->SetTrigger(name);
}

void Parent::Start() {
    // Playtime happens once per installation; a parent that played is gone for good.
    if (Controller::HasParentPlayed(parentIndex)) {
        // Leaving kSitting makes Play return at once, should a trigger entry still arrive. The
        // early return also means no relay is added and Sit is not scheduled.
        state = FIS::kBecameFamily;
        Object::Destroy(&gameObject());
        return;
    }
    if (GameObject* m = model.get()) myAnimator = m->GetComponentInChildren<Animator>(true);
    if (!myAnimator) myAnimator = GetComponentInChildren<Animator>(true);
    if (!noticeVolume) noticeVolume = GetComponentInChildren<SphereCollider>(true);
    if (!myRenderer.empty())
        if (Renderer* first = myRenderer.front().get()) {
            // The relay sits on the renderer's own object, where OnBecameInvisible is delivered.
            // Only the first renderer in the list is watched.
            auto* relay = first->gameObject().AddComponent<ParentRenderer>();
            invisibleConnection_ = relay->OnGotInvisible.Subscribe([this] {
                // Going out of view while sitting or playing removes nothing. A parent that was
                // unseen when playtime ended has to be seen and lost from view again.
                if (state == FIS::kBecameFamily) Object::Destroy(&gameObject());
            });
        }
    Invoke("Sit", 0.25f, [this] { Sit(); });
}

void Parent::Sit() { FireTrigger("Sit"); }

void Parent::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (SphereCollider* volume = noticeVolume.get()) {
        // The reference is dropped before the collider is destroyed, so the field does not keep
        // naming a volume that is going away.
        noticeVolume.reset();
        Object::Destroy(volume);
    }
    Play();
}

void Parent::Play() {
    if (state != FIS::kSitting) return;
    state = FIS::kBecomingFamily;
    // Recorded at the start of playtime, so an episode that is cut short still counts as played.
    Controller::MarkParentPlayed(parentIndex);
    episode_.Begin();
    FireTrigger("JumpAndPlay");
    SessionPort* gc = SessionPort::Current();
    ZrPlayer* player = gc ? gc->Player() : nullptr;
    if (player) {
        player->JumpAndPlay();
        const Vec3 to = math::Flat(player->transform().position() - transform().position());
        // Turns only the yaw, keeping pitch and roll. A player straight along +x gives atan2(1,
        // 0), which is 90 degrees. When the two stand within about a millimetre there is no usable
        // direction, so the old heading stays.
        if (math::SqrMagnitude(to) > 1e-6f) {
            const Vec3 angles = transform().eulerAngles();
            transform().SetEulerAngles(Vec3{angles.x, std::atan2(to.x, to.z) * math::kRad2Deg, angles.z});
        }
    }
    if (gc) gc->ShowAchNotification(kPlaytimeText, kPlaytimeBlinks);
    Invoke("ReturnToNormalRoutine", CameraEpisode::kSeconds, [this] { ReturnToNormalRoutine(); });
}

void Parent::ReturnToNormalRoutine() {
    // Only a running episode can be ended, so a second call cannot fire Idle or stop the player's
    // animation again.
    if (state != FIS::kBecomingFamily) return;
    state = FIS::kBecameFamily;
    episode_.End();
    FireTrigger("Idle");
    if (SessionPort* gc = SessionPort::Current())
        if (ZrPlayer* player = gc->Player()) player->StopJumpAndPlay();
    gameObject().SetLayerRecursively(WorldLayers::kFamily);
}

// Covers destruction in the middle of an episode. It also runs for parents that never played or
// already finished, so End has to accept a call with no episode running.
void Parent::OnDestroy() { episode_.End(); }

}  // namespace wk
