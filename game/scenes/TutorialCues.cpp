// TutorialCues: watching for the first sight of what the HUD does not show.
#include "game/scenes/TutorialCues.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/core/Controller.h"
#include "game/core/SessionPort.h"
#include "game/core/TutorialCheck.h"
#include "game/core/WorldLayers.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyBoss.h"
#include "game/family/FamilyMember.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/TutorialController.h"

namespace wk {

// The object is switched off before the check is added, so adding the check does not set off the
// hint. The name is more than a label: Start passes it to the tutorial to ask whether that hint
// was shown before.
GameObject* TutorialCues::MakeCue(const char* name, bool pause) {
    GameObject* o = Engine::Current()->CreateObject(name, &gameObject().transform());
    o->SetActive(false);
    o->AddComponent<TutorialCheck>()->shouldPauseGame = pause;
    cues_.emplace_back(o);
    return o;
}

void TutorialCues::Build() {
    // Creatures and chests come in the middle of play: the hints leave the game running.
    // The hunger warning holds it: finding food is what a newcomer must learn first.
    creature_.cue = MakeCue("FirstCreature", false);
    family_.cue = MakeCue("FirstFamilyMember", false);
    boss_.cue = MakeCue("FirstBoss", false);
    chest_.cue = MakeCue("FirstChest", false);
    arena_.cue = MakeCue("FirstArenaWave", false);
    hungerCue_ = MakeCue("HungerWarning", true);
    thirstCue_ = MakeCue("ThirstWarning", false);
    healthCue_ = MakeCue("HealthWarning", false);
}

// Call after Build: each handler keeps its own copy of the cue reference as it stands now, and
// before Build that copy would be empty and wake nothing.
void TutorialCues::WatchBars(ZrSlider* hunger, ZrSlider* thirst, ZrSlider* health) {
    auto wake = [](const Ref<GameObject>& cue) {
        return [cue] {
            if (GameObject* o = cue.get(); o && !o->activeSelf()) o->SetActive(true);
        };
    };
    if (hunger) Listen(hunger->SliderLessThan30, wake(hungerCue_));
    if (thirst) Listen(thirst->SliderLessThan30, wake(thirstCue_));
    if (health) Listen(health->SliderLessThan20, wake(healthCue_));
}

GameObject* TutorialCues::Cue(std::string_view name) const {
    for (const Ref<GameObject>& c : cues_)
        if (c && c->name() == name) return c.get();
    return nullptr;
}

void TutorialCues::Start() {
    // A sight with no cue, or whose hint was already shown, starts as done. The vital bars are not
    // in this list, as their cues wait on slider events.
    for (Sight* s : {&creature_, &family_, &boss_, &chest_, &arena_})
        s->done = !s->cue || TutorialController::IsTutorialShown(s->cue->name());
    InvokeRepeating("Look", kLookEvery, kLookEvery, [this] { Look(); });
}

void TutorialCues::Wake(Sight& s) {
    s.done = true;
    if (GameObject* o = s.cue.get()) o->SetActive(true);
}

void TutorialCues::Look() {
    if (creature_.done && family_.done && boss_.done && chest_.done && arena_.done) {
        CancelInvoke("Look");
        return;
    }
    SessionPort* session = SessionPort::Current();
    ZrPlayer* player = session ? session->Player() : nullptr;
    // Pending sights stay pending while there is no player or the session refuses interaction; the
    // next look tries again.
    if (!player || !session->CanInteract()) return;
    if (!arena_.done && Controller::isBattlesMode) Wake(arena_);
    const Vec3 at = player->transform().position();

    if (!creature_.done || !boss_.done) {
        // One query serves both sights. While the boss is pending it reaches 45 m, so an ordinary
        // creature must also pass the 22 m test below: one standing at 30 m is found but wakes
        // nothing.
        const float range = boss_.done ? kCreatureRange : kBossRange;
        for (Collider* c : Physics::OverlapSphere(at, range, Layers::Bit(WorldLayers::kEnemy))) {
            // The collider may sit on a part of the body, so the enemy is sought through its
            // parents. An enemy with several colliders can turn up more than once; the done flags
            // keep repeats from waking a cue again.
            Enemy* enemy = c->gameObject().GetComponentInParent<Enemy>();
            if (!enemy || enemy->IsDead()) continue;
            const bool isBoss = enemy->gameObject().GetComponent<EnemyBoss>() != nullptr;
            if (!boss_.done && isBoss) Wake(boss_);
            if (!creature_.done && !isBoss && math::Distance(enemy->transform().position(), at) <= kCreatureRange)
                Wake(creature_);
        }
    }
    if (!family_.done) {
        for (Collider* c : Physics::OverlapSphere(at, kFamilyRange, Layers::Bit(WorldLayers::kFamily)))
            if (c->gameObject().GetComponentInParent<FamilyMember>()) {
                Wake(family_);
                break;
            }
    }
    if (!chest_.done) {
        // The query has to ask for trigger colliders explicitly, since a chest is sought on the
        // trigger layer.
        for (Collider* c :
             Physics::OverlapSphere(at, kChestRange, Layers::Bit(WorldLayers::kTriggers), QueryTriggers::Collide))
            if (c->gameObject().CompareTag("Chest")) {
                Wake(chest_);
                break;
            }
    }
}

}  // namespace wk
