// Task: set-up from the store, the touch and the completion.
#include "game/world/Task.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/MiniMapMarker.h"
#include "game/core/Rewards.h"
#include "game/core/SessionPort.h"

namespace wk {
namespace {

// The tag of what touched the marker: the collider's own object, or the body it belongs
// to when the collider sits on an untagged part of it.
const std::string& TagOf(Collider& other) {
    const std::string& own = other.gameObject().tag();
    if (own != "Untagged") return own;
    if (Rigidbody* body = other.attachedRigidbody()) return body->gameObject().tag();
    return own;
}

}  // namespace

GameObject& Task::Main() {
    if (GameObject* m = mainObject.get()) return *m;
    return gameObject();
}

void Task::Start() {
    if (!mainObject) mainObject = &gameObject();
    GameObject& main = Main();
    if (auto* box = main.GetComponent<BoxCollider>())
        isTriggered = box->isTrigger();
    else if (auto* sphere = main.GetComponent<SphereCollider>())
        isTriggered = sphere->isTrigger();
    else if (main.GetComponent<Collider>())
        isTriggered = false;  // a shaped collider only takes contacts

    if (miniTaskNumber == kWholeTask) {
        if (!Controller::IsTaskCompleted(taskNumber)) return;
        SwitchEffectOff();
        HideMapIcon();
        if (hideMarkerOnCompletion) gameObject().SetActive(false);
        SetEnabled(false);
        return;
    }
    // A mini marker answers for its own mini task only: the task may be done by other
    // markers while this one still waits to be touched.
    if (Controller::IsMiniTaskCompleted(taskNumber, miniTaskNumber)) {
        SwitchEffectOff();
        main.SetActive(false);
    }
}

void Task::OnTriggerEnter(Collider& other) {
    if (isTriggered) CheckCompletionTask(TagOf(other));
}

void Task::OnCollisionEnter(const Collision& collision) {
    if (!isTriggered && collision.collider) CheckCompletionTask(TagOf(*collision.collider));
}

void Task::CheckCompletionTask(const std::string& tag) {
    if (tag != "Player") return;
    SwitchEffectOff();
    if (miniTaskNumber == kWholeTask) {
        if (!Controller::IsTaskCompleted(taskNumber)) CompleteTask();
        return;
    }
    if (Controller::IsMiniTaskCompleted(taskNumber, miniTaskNumber)) return;
    Controller::CompleteMiniTask(taskNumber, miniTaskNumber);
    ++GuidanceCensus::S().miniTasksCompleted;
    if (hideMarkerOnCompletion) TurnBoxColliderOff();
    for (int i = 1; i <= maxMiniTasks; ++i)
        if (!Controller::IsMiniTaskCompleted(taskNumber, i)) return;
    CompleteTask();
}

void Task::CompleteTask() {
    Controller::CompleteTask(taskNumber);
    ++GuidanceCensus::S().tasksCompleted;
    if (SessionPort* session = SessionPort::Current()) session->ShowTaskText(taskText);
    Rewards::Pay(rewardValue);
    SetEnabled(false);
    HideMapIcon();
    if (hideMarkerOnCompletion) TurnBoxColliderOff();
}

void Task::Activate() {
    if (Controller::IsTaskCompleted(taskNumber)) return;
    gameObject().SetActive(true);
}

void Task::HideMapIcon() {
    if (auto* marker = GetComponent<MiniMapMarker>()) Object::Destroy(marker);
}

void Task::SwitchEffectOff() {
    if (GameObject* effect = particleEffect.get()) effect->SetActive(false);
}

void Task::TurnBoxColliderOff() {
    if (auto* box = Main().GetComponent<BoxCollider>()) box->SetEnabled(false);
}

}  // namespace wk
