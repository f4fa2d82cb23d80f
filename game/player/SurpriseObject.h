// SurpriseObject: a pick-up standing in the world (a glowing crate or egg). Activated with
// its data, it drops onto the terrain below it; the player touching it collects it once:
// the glow goes out, a burst and a chime mark the find, the effect applies (hunger filled
// or halved, free points, a giant creature, or one free spell) and a notice says what it
// was. A collected surprise stays where it was, dark and without its collider.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/content/SurpriseData.h"

namespace wk {

class BoxCollider;
class Collider;
class GameObject;

class SurpriseObject : public Behaviour {
public:
    static constexpr const char* kTag = "SurpriseObject";
    static constexpr int kNotificationBlinks = 20;

    bool isCollected = false;
    std::optional<SurpriseData> data;
    Ref<GameObject> glowEffect;    // the glow and its particles, removed when collected
    Ref<GameObject> pickupEffect;  // the burst shown when collected
    Ref<GameObject> model;         // the crate or egg; it bobs and turns while waiting

    void Init(const SurpriseData& surprise);
    // True the first time (the effect applied).
    bool Collect();
    // The notice shown for an effect.
    static std::string NotificationText(const SurpriseData& surprise);

    // Surprises taken in this process (the headless report).
    static inline int surprisesTaken = 0;

    void OnTriggerEnter(Collider& other) override;
    // A player already standing there when the surprise appears takes it too.
    void OnTriggerStay(Collider& other) override { OnTriggerEnter(other); }

protected:
    void Update() override;

private:
    void Apply(const SurpriseData& surprise);
    // A creature drawn from the surprise's templates, right here (SurpriseObjectGiant.cpp).
    void SpawnGiant(const SurpriseData& surprise);
    float phase_ = 0.0f;
};

}  // namespace wk
