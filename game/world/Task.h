// Task: a goal standing in the world as a touchable marker. When the player's animal
// touches it the task is done for good: the store keeps it, the animal earns the marker's
// points and the help label blinks its text. Several markers may share one task number as
// its mini tasks (numbered 1..maxMiniTasks); the task is done when all of them are, and
// the marker whose touch completes the last one pays and speaks. A marker revealed by a
// boss starts switched off and is told Activate when the boss falls.
//
// Lives on the marker object; its state is the store's, so a finished marker is put away
// again at every scene load.
#pragma once

#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;

class Task : public Behaviour {
public:
    static constexpr int kWholeTask = -1;  // miniTaskNumber of a marker that is the whole task

    Ref<GameObject> particleEffect;  // the glow; off once touched or done
    Ref<GameObject> mainObject;      // hidden when its mini task is done at load; own object when unset
    int taskNumber = 0;
    int miniTaskNumber = 0;
    int maxMiniTasks = 4;
    int rewardValue = 1000;
    std::string taskText;
    bool hideMarkerOnCompletion = false;  // completion also hides the marker and turns its box collider off
    // Reacts to trigger entries (true) or to physical contacts (false); worked out at start
    // from the collider on mainObject.
    bool isTriggered = false;

    void CheckCompletionTask(const std::string& tag);
    void CompleteTask();
    // A boss fell: the marker shows, unless its task is done.
    void Activate();
    void HideMapIcon();

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Start() override;

private:
    GameObject& Main();
    void SwitchEffectOff();
    void TurnBoxColliderOff();
};

}  // namespace wk
