// Autopilot, the family's share: eating when hungry (its kills, mushrooms), walking up to
// family it has not met, calling the family when a predator is after the animal, and
// bringing the mate home to the den.
#include <algorithm>
#include <limits>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/family/Cub.h"
#include "game/family/FamilyBirth.h"
#include "game/family/FamilyInteraction.h"
#include "game/family/FamilyMember.h"
#include "game/family/HomeMarker.h"
#include "game/family/Parent.h"
#include "game/player/Food.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/world/Mushroom.h"

namespace wk {

namespace {

constexpr float kHungryBelow = 0.55f;     // goes looking for food
constexpr float kStarvingBelow = 0.3f;    // food comes before any fight but one at its throat
constexpr float kThroatRange = 6.0f;      // a predator this close is fought even when starving
constexpr float kEatsKillsBelow = 0.95f;  // eats a fresh kill next to it
constexpr float kBodyReach = 15.0f;
constexpr float kFoodReach = 300.0f;
// Family is worth a walk across the whole world; the time allowed grows with the way.
constexpr float kMeetReach = 1500.0f;
constexpr double kMeetTimeout = 30.0;
constexpr double kMeetSecondsPerMetre = 0.12;
constexpr double kForageTimeout = 40.0;
constexpr double kForageBreak = 15.0;
constexpr float kAtFood = 3.0f;  // metres: there, the eat button shows at once
constexpr double kAtFoodWait = 5.0;
constexpr float kForageGainMetres = 2.0f;
constexpr double kForageNoGainSeconds = 10.0;
constexpr double kCallEvery = 10.0;
constexpr double kHomeTimeout = 120.0;
constexpr double kHomeRetry = 90.0;
constexpr double kPlanFirst = 75.0;
constexpr double kGiveUpFor = 120.0;  // food or family it could not reach is tried again later

const char* AnswerName(int answer) {
    switch (static_cast<Constants::HelpState>(answer)) {
        case Constants::HelpState::kHelpOn: return "helpOn";
        case Constants::HelpState::kHelpNoFamily: return "noFamily";
        case Constants::HelpState::kHelpNoEnemy: return "noEnemy";
    }
    return "?";
}

bool Shown(const Button* b) { return b && b->gameObject().activeInHierarchy(); }

}  // namespace

void Autopilot::WatchFamily(ZrPlayer& player) {
    connections_.emplace_back(player.onMealEaten.Subscribe([this](MealKind kind) {
        ++family_.meals[MealKindName(kind)];
        ++family_.hungerRefills;
    }));
    connections_.emplace_back(player.onFamilyCall.Subscribe([this](int answer) {
        ++family_.familyCalls;
        ++family_.callAnswers[AnswerName(answer)];
        if (family_.firstCallAt < 0.0) family_.firstCallAt = Time::timeAsDouble();
    }));
    if (familyNews_.empty()) {
        familyNews_.emplace_back(FamilyMember::onAnyJoined.Subscribe([this](FamilyMember&) {
            ++family_.membersJoined;
            if (family_.firstJoinAt < 0.0) family_.firstJoinAt = Time::timeAsDouble();
        }));
        familyNews_.emplace_back(FamilyMember::onAnyKill.Subscribe([this](FamilyMember&) { ++family_.familyKills; }));
        familyNews_.emplace_back(FamilyMember::onAnyDied.Subscribe([this](FamilyMember&) { ++family_.familyDeaths; }));
    }
}

bool Autopilot::Family(ZrPlayer& p, GameController& gc) {
    // In the menu (shopping) the HUD is hidden too, but that is the shop's business; in
    // the air nothing can be eaten or met, and the flight lands by itself.
    if (phase_ == Phase::kShop || phase_ == Phase::kFly || p.isHighFlying || !gc.CanInteract()) return false;
    // A staged family scene (the HUD hidden) or a birth in progress: stand and watch.
    GameUI* hud = engine_.FindObjectOfType<GameUI>();
    const double now = Time::timeAsDouble();
    if (now >= nextBirthScan_) {
        nextBirthScan_ = now + 0.5;
        birthUnderWay_ = engine_.FindObjectOfType<FamilyBirth>() != nullptr;
    }
    if (!hud || birthUnderWay_) {
        ReleaseStick();
        Let(held_.get());
        Decided("watchFamilyScene");
        return true;
    }
    family_.cubBorn = Controller::IsCubBorned();
    CallFamily(p, gc);
    // The first minute belongs to the plan (water, running, biting); errands come after.
    if (errandsFrom_ < 0.0) errandsFrom_ = now + kPlanFirst;
    const bool errands = now >= errandsFrom_;
    // A chase in progress or a predator at its heels is the hunt's business, unless the
    // animal is hungry and the predator has not bitten it for a while (it only follows, or
    // cannot reach it), or the animal is starving: then only a predator biting at its
    // throat keeps it from food.
    const float hunger = hud->hungerSlider ? hud->hungerSlider->CurrentValue() : 1.0f;
    const bool starving = hunger < kStarvingBelow;
    const bool hungry = hunger < kHungryBelow;
    if (quarry_ && !starving) return false;
    if (Enemy* e = ChooseQuarry(p, gc); e && e->canAttack && e->IsProvoked()) {
        const float d = glm::length(math::Flat(e->transform().position() - p.transform().position()));
        const bool holdsBack = starving ? d < kThroatRange && BeingBitten() : !hungry || BeingBitten();
        if (holdsBack) return false;
        if (now >= nextForagePastThreat_) Count("foragePastThreat");
        nextForagePastThreat_ = now + 10.0;  // counted once a stretch, not every frame
    }
    if (Forage(p, errands || starving)) {
        Decided("forage");
        return true;
    }
    if (!errands) return false;
    if (Meet(p)) {
        Decided("meet");
        return true;
    }
    if (GoHome(p)) {
        Decided("home");
        return true;
    }
    return false;
}

void Autopilot::CallFamily(ZrPlayer& p, GameController& gc) {
    const double now = Time::timeAsDouble();
    if (p.familyMembers.empty() || now - lastCall_ < kCallEvery) return;
    EnemyGenerator* generator = gc.enemyGenerator.get();
    if (!generator) return;
    bool chased = false;
    for (Enemy* e : generator->GetProvokedEnemies())
        if (e->canAttack && math::Distance(e->transform().position(), p.transform().position()) < p.sphereRadius)
            chased = true;
    if (!chased) return;
    if (Press("call", FindButton({"CallButton", "Call"}))) lastCall_ = now;
}

// Scanning the scene for food and family is dear (every object is looked at), so the
// choice is made twice a second and kept in between.
bool Autopilot::Forage(ZrPlayer& p, bool farAfield) {
    GameUI* hud = engine_.FindObjectOfType<GameUI>();
    if (!hud || !hud->hungerSlider) return false;
    const double now = Time::timeAsDouble();
    const float hunger = hud->hungerSlider->CurrentValue();
    // Standing at something to eat: the eat hold takes over next frame.
    if (Shown(hud->eatButton.get()) && hunger < kEatsKillsBelow && !p.isPickingUpFood) {
        ReleaseStick();
        mealWait_ = now + 0.3;
        return true;
    }
    if (hunger >= kEatsKillsBelow) return false;
    const Vec3 pos = p.transform().position();
    Behaviour* best = food_.get();
    if (best && (!best->gameObject().activeInHierarchy() || best->transform().IsChildOf(p.transform()))) best = nullptr;
    if (now >= nextFoodScan_) {
        nextFoodScan_ = now + 0.5;
        best = ChooseFood(p, farAfield ? hunger : 1.0f);
        food_ = best;
    }
    if (!best) return false;
    const float bestD = glm::length(math::Flat(best->transform().position() - pos));
    // A new errand, or a new thing to eat: the clock for reaching it starts again (a hop
    // to get unstuck or a short fight on the way does not make it new).
    if (now - lastForage_ > kForageBreak || best->InstanceId() != forageFor_) {
        forageStart_ = now;
        forageFor_ = best->InstanceId();
        forageClosest_ = bestD;
        forageGainedAt_ = now;
    }
    // Back after a fight or a meeting: the way to the food is measured afresh (a hop to
    // get unstuck is no break).
    if (now - lastForage_ > 3.0) {
        forageClosest_ = bestD;
        forageGainedAt_ = now;
    }
    if (bestD < forageClosest_ - kForageGainMetres) {
        forageClosest_ = bestD;
        forageGainedAt_ = now;
    }
    lastForage_ = now;
    // Standing at it without being offered the meal: it is not food after all.
    if (bestD > kAtFood)
        nearFoodSince_ = -1.0;
    else if (nearFoodSince_ < 0.0)
        nearFoodSince_ = now;
    const bool refused = nearFoodSince_ >= 0.0 && now - nearFoodSince_ > kAtFoodWait;
    // Food it gets no nearer to (on a ledge above the water, behind a rock) costs no more
    // than a few seconds: the hunger bar does not wait for the whole errand's time.
    const bool noGain = bestD > kAtFood && now - forageGainedAt_ > kForageNoGainSeconds;
    if (now - forageStart_ > kForageTimeout || refused || noGain) {
        Count(refused ? "foodRefused" : noGain ? "forageNoGain" : "forageTimedOut");
        GiveUp(*best);
        food_.reset();
        nearFoodSince_ = -1.0;
        return false;
    }
    SteerTowards(best->transform().position(), bestD > 8.0f ? 1.0f : 0.3f);
    return true;
}

Behaviour* Autopilot::ChooseFood(const ZrPlayer& p, float hunger) const {
    const Vec3 pos = p.transform().position();
    Behaviour* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    auto consider = [&](Behaviour* b, float reach) {
        if (!b || !b->gameObject().activeInHierarchy()) return;
        if (GaveUp(*b)) return;
        const float d = glm::length(math::Flat(b->transform().position() - pos));
        if (d < reach && d < bestD) {
            bestD = d;
            best = b;
        }
    };
    for (Food* f : engine_.FindObjectsOfType<Food>()) {
        if (f->transform().IsChildOf(p.transform())) continue;  // carried
        if (auto* e = f->GetComponent<Enemy>()) {
            // Only a body that offers the meal (a kill, not one that was taken out of the
            // world), and that no other eater holds.
            const auto* eat = e->GetComponent<EnemyEatTransform>();
            if (e->state == Constants::EnemyState::kEnemyDead && e->gameObject().CompareTag("EatEnemy") && eat &&
                eat->CanBeEaten())
                consider(f, hunger < kHungryBelow ? kFoodReach : kBodyReach);
        } else if (hunger < kHungryBelow) {
            consider(f, kFoodReach);
        }
    }
    if (hunger < kHungryBelow)
        for (Mushroom* m : engine_.FindObjectsOfType<Mushroom>()) consider(m, kFoodReach);
    return best;
}

bool Autopilot::Meet(ZrPlayer& p) {
    const double now = Time::timeAsDouble();
    const Vec3 pos = p.transform().position();
    Behaviour* target = meeting_.get();
    auto stillWaiting = [](Behaviour* b) {
        if (auto* m = dynamic_cast<FamilyMember*>(b)) {
            if (m->GetComponent<FamilyInteraction>()) return true;
            return !m->canHelp && !m->isDead && !Controller::IsFamilyFriend(m->familyNumber);
        }
        if (auto* parent = dynamic_cast<Parent*>(b)) return parent->state == FamilyInteractionState::kSitting;
        return false;
    };
    if (target && (!target->gameObject().activeInHierarchy() || !stillWaiting(target))) {
        meeting_.reset();
        target = nullptr;
    }
    if (target && now - meetStart_ > meetAllowed_) {
        GiveUp(*target);
        meeting_.reset();
        target = nullptr;
    }
    if (!target && now >= nextMeetScan_) {
        nextMeetScan_ = now + 1.0;
        float bestD = kMeetReach;
        auto consider = [&](Behaviour* b) {
            if (!b->gameObject().activeInHierarchy() || !stillWaiting(b)) return;
            if (GaveUp(*b)) return;
            const float d = glm::length(math::Flat(b->transform().position() - pos));
            if (d < bestD) {
                bestD = d;
                target = b;
            }
        };
        for (FamilyMember* m : engine_.FindObjectsOfType<FamilyMember>()) consider(m);
        for (Parent* parent : engine_.FindObjectsOfType<Parent>()) consider(parent);
        if (!target) return false;
        meeting_ = target;
        meetStart_ = now;
        meetAllowed_ = kMeetTimeout + kMeetSecondsPerMetre * bestD;
        Count("meetings");
    }
    if (!target) return false;
    const float d = glm::length(math::Flat(target->transform().position() - pos));
    // A member coming to meet the animal walks the last metres itself.
    if (auto* meet = target->GetComponent<FamilyInteraction>();
        meet && meet->state == FamilyInteractionState::kMovingTowardsPlayer && d < 6.0f) {
        ReleaseStick();
        return true;
    }
    SteerTowards(target->transform().position(), d > 10.0f ? 1.0f : 0.35f);
    return true;
}

void Autopilot::GiveUp(const Behaviour& b) { givenUp_[b.InstanceId()] = Time::timeAsDouble() + kGiveUpFor; }

bool Autopilot::GaveUp(const Behaviour& b) const {
    const auto it = givenUp_.find(b.InstanceId());
    return it != givenUp_.end() && Time::timeAsDouble() < it->second;
}

bool Autopilot::GoHome(ZrPlayer& p) {
    const double now = Time::timeAsDouble();
    if (!HomeMarker::WouldBringHome() || now - lastHomeTry_ < kHomeRetry) {
        homeStart_ = -1.0;
        return false;
    }
    if (!home_) home_ = engine_.FindObjectOfType<HomeMarker>();
    auto* home = static_cast<HomeMarker*>(home_.get());
    if (!home) return false;
    if (homeStart_ < 0.0) {
        homeStart_ = now;
        Count("homeTrips");
    }
    if (now - homeStart_ > kHomeTimeout) {
        lastHomeTry_ = now;
        homeStart_ = -1.0;
        return false;
    }
    SteerTowards(home->transform().position(), 1.0f);
    (void)p;
    return true;
}

}  // namespace wk
