// Nymph: a small winged helper hovering at a fixed place in the open world. The player's
// body touching her (a collision with her "Nymph"-tagged body) hands over her item: a
// potion, a key or a sum of free points. She then blows petals, flies straight up while
// the cut-scene camera watches her, and is gone: after 2 s, or sooner once she is out of
// sight in flight. A key or potion already in the store is not offered again: such a
// nymph and her guards leave 0.3 s after the scene starts. Points nymphs are also made
// by free-points surprises, from the "Characters/Nymph" template ("SetFreePoints").
#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/core/GameEnums.h"
#include "game/core/MiniMapMarker.h"

namespace wk {

class Animator;
class Camera;


// On the object carrying the nymph's animator: the petal animation's last frame calls
// BlowPetalsComplete (an animation event of that name).
class NymphModel : public Behaviour {
public:
    Event<NymphModel*> onBlowPetalsCompleteAction;
    void BlowPetalsComplete();

protected:
    void Awake() override;
};

// On the object of the nymph's first renderer: tells when it stops being seen.
class NymphRenderer : public Behaviour {
public:
    Event<NymphRenderer*> onBecameInvisibleAction;
    void OnBecameInvisible() override { onBecameInvisibleAction.Raise(this); }
};

class Nymph : public Behaviour {
public:
    static constexpr const char* kTag = "Nymph";
    static constexpr const char* kTemplate = "Characters/Nymph";
    static constexpr float speed = 20.0f;  // the item's spin, degrees per second; base of the flight
    static constexpr float kFlightFactor = 0.75f;
    static constexpr float kCheckDelay = 0.3f;
    static constexpr float kShowSeconds = 2.0f;
    static constexpr int kNotificationBlinks = 20;
    static constexpr int kKeyPoints = 200;
    static constexpr int kPotionPoints = 2000;

    std::vector<Ref<GameObject>> guardingEnemies;  // creatures placed around her
    PickUpType pickUpType = PickUpType::kPoints;
    Ref<GameObject> pickingObj;  // the item spinning beside her until the hand-over
    PotionType potionType = PotionType::kRed;
    KeyType keyType = KeyType::kGold;
    std::string actionAnimKey = "BlowPetals";
    int freePoints = 0;
    Ref<Camera> cutSceneCamera;
    NymphState state = NymphState::kIdle;
    // Her map marker's colour; alpha 0: no marker (a points nymph made by a surprise).
    Vec4 markerColor{1.0f, 0.55f, 0.85f, 0.0f};

    // The player's contact table calls PickUp for a body tagged "Nymph".
    static void RegisterPlayerContacts();

    void PickUp();
    void CheckForAlreadyQuestCompletion();
    void DestroySelf();
    void OnBlowPetalsComplete(NymphModel* model);
    void OnRendererBecomeInvisible(NymphRenderer* renderer);

    // "Red Potion 收集!", "金色 钥匙 收集!", "500 点 收集!"; empty for an unknown kind.
    std::string CollectedText() const;
    static std::string KeyWord(KeyType type);
    static std::string PotionWord(PotionType type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsItemStored() const;
    Transform* myTransform_ = nullptr;
    Ref<Animator> myAnimator_;
    Ref<NymphRenderer> myRenderer_;
    Ref<MiniMapMarker> mapItem_;
    ScopedConnection modelConnection_;
    ScopedConnection rendererConnection_;
};

}  // namespace wk
