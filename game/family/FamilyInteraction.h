// FamilyInteraction: a new family member met in the world. It sits until the player comes
// near, walks up to the player and, touched by the player's attack volume, is welcomed
// with a howl in a short camera episode; then its FamilyMember takes over (it joins) and
// this component goes.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/family/CameraEpisode.h"

namespace wk {

class Animator;
class Collider;
class FamilyMember;
class Rigidbody;
class SphereCollider;

class FamilyInteraction : public Behaviour {
public:
    Ref<Animator> myAnimator;
    Ref<Rigidbody> myRigidBody;
    FamilyInteractionState state = FamilyInteractionState::kSitting;
    Ref<GameObject> playerTransform;
    // The volume that notices the player; found on the object or its children at start.
    Ref<SphereCollider> noticeVolume;

    void Sit();
    void MoveTowardsPlayer();
    void BecomeFamily();
    void ReturnToNormalRoutine();

    bool episodeRunning() const { return episode_.running(); }

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    FamilyMember* Member() const;
    CameraEpisode episode_;
};

}  // namespace wk
