// Parent: one of the player's parents, sitting in the world. The first time the player
// walks into its volume they play together in a short camera episode; afterwards the
// parent stays on as family and leaves the world the next time it is out of sight.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/family/CameraEpisode.h"

namespace wk {

class Animator;
class Collider;
class Renderer;
class SphereCollider;

// Reports when the renderer of its object stops being seen.
class ParentRenderer : public Behaviour {
public:
    Event<> OnGotInvisible;
    void OnBecameInvisible() override { OnGotInvisible.Raise(); }
};

class Parent : public Behaviour {
public:
    static constexpr const char* kPlaytimeText = "Playtime";
    static constexpr int kPlaytimeBlinks = 12;

    Ref<GameObject> model;
    std::vector<Ref<Renderer>> myRenderer;
    int parentIndex = 0;
    Ref<Animator> myAnimator;
    FamilyInteractionState state = FamilyInteractionState::kSitting;
    Ref<SphereCollider> noticeVolume;  // found on the object or its children at start

    void Play();
    void Sit();
    void ReturnToNormalRoutine();

    bool episodeRunning() const { return episode_.running(); }

    void OnTriggerEnter(Collider& other) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void FireTrigger(const char* name);
    CameraEpisode episode_;
    ScopedConnection invisibleConnection_;
};

}  // namespace wk
