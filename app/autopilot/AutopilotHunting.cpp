// Autopilot: hunting, eating kills, running from a losing fight and getting unstuck —
// the parts of the scripted player that answer the world's creatures.
#include <algorithm>
#include <cmath>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"

namespace wk {
namespace {

using PlayerState = Constants::PlayerState;

// Hunting: what it chases, how long it keeps at one creature, when it bites.
constexpr float kSightRange = 90.0f;
constexpr float kThreatRange = 14.0f;
constexpr float kHuntTimeout = 20.0f;
constexpr float kGainTime = 8.0f;   // a chase that has not closed in by then is given up
constexpr float kHuntRest = 4.0f;   // between hunts the plan goes on
constexpr float kBiteReach = 5.5f;  // the bite's radius, measured from the body's centre
constexpr double kBiteEvery = 0.45;
constexpr float kThirstyBelow = 0.3f;  // a thirsty animal drinks before it hunts
constexpr int kBigQuarryHealth = 150;  // bigger predators it fights only when they attack
constexpr float kFleeBelow = 0.3f;     // health fraction at which it runs from a fight
constexpr float kFleeTime = 12.0f;
constexpr double kLetGoFor = 45.0;     // a creature given up on is not taken up again before
constexpr float kThroatRange = 6.0f;   // ... unless it bites the animal this close
constexpr double kBittenMemory = 6.0;  // the health bar fell this recently: something bites

bool Grounded(const ZrPlayer& p) {
    return p.state == PlayerState::kPlayerIdle || p.state == PlayerState::kPlayerWalking ||
           p.state == PlayerState::kPlayerRunning;
}

}  // namespace

void Autopilot::LetGo(const Enemy& e, const char* why) {
    letGo_[e.InstanceId()] = Time::timeAsDouble() + kLetGoFor;
    Count(why);
}

bool Autopilot::LetGoOf(const Enemy& e) const {
    const auto it = letGo_.find(e.InstanceId());
    return it != letGo_.end() && Time::timeAsDouble() < it->second;
}

bool Autopilot::BeingBitten() const { return Time::timeAsDouble() - lastHurt_ < kBittenMemory; }

Enemy* Autopilot::ChooseQuarry(const ZrPlayer& player, GameController& gc) const {
    EnemyGenerator* generator = gc.enemyGenerator.get();
    if (!generator) return nullptr;
    const Vec3 pos = player.transform().position();
    Enemy* threat = nullptr;
    Enemy* seen = nullptr;
    float threatDistance = kThreatRange, seenDistance = kSightRange;
    for (const Ref<Enemy>& r : generator->enemyList) {
        Enemy* e = r.get();
        if (!e || e->IsDead() || e->IsFree() || !e->gameObject().activeInHierarchy()) continue;
        const float d = glm::length(math::Flat(e->transform().position() - pos));
        // One it gave up on stays given up, unless it is at the animal's throat.
        if (LetGoOf(*e) && !(e->state == Constants::EnemyState::kEnemyAttacking && d < kThroatRange && BeingBitten()))
            continue;
        if (e->canAttack && e->IsProvoked() && d < threatDistance) {
            threat = e;
            threatDistance = d;
        }
        // Of its own accord it hunts what it can bring down: prey and the smaller predators.
        if (e->IsVisible() && d < seenDistance && (!e->canAttack || e->maxHealth <= kBigQuarryHealth)) {
            seen = e;
            seenDistance = d;
        }
    }
    return threat ? threat : seen;
}

bool Autopilot::Hunt(ZrPlayer& p, GameController& gc) {
    // Only on the move between the plan's stops: not while drinking, on the lava or flying.
    if (phase_ != Phase::kToWater && phase_ != Phase::kRun && phase_ != Phase::kBite && phase_ != Phase::kToLava)
        return false;
    const double now = Time::timeAsDouble();
    Enemy* q = quarry_.get();
    const bool outrun = q && now - huntStart_ > kGainTime &&
                        glm::length(math::Flat(q->transform().position() - p.transform().position())) > 15.0f &&
                        !(q->canAttack && q->IsProvoked());
    if (q && (q->IsDead() || !q->gameObject().activeInHierarchy() || now - huntStart_ > kHuntTimeout || outrun)) {
        if (q->IsDead()) {
            Count("kills");
            mealWait_ = now + 0.6;
        } else if (now - huntStart_ > kHuntTimeout || outrun) {
            // Not taken up again at once: the same chase would end the same way.
            LetGo(*q, "huntsTimedOut");
        } else {
            Count("huntsLost");
        }
        quarry_.reset();
        q = nullptr;
        lastHuntEnd_ = now;
        Let(held_.get());
    }
    GameUI* hud = Hud();
    const bool thirsty = hud && hud->thirstSlider && hud->thirstSlider->CurrentValue() < kThirstyBelow;
    // Losing a fight: run for it, away from the creature, and hunt again later.
    ZrSlider* health = hud ? hud->healthSlider.get() : nullptr;
    const bool weak = health && health->CurrentValue() < kFleeBelow * health->maxValue;
    // A giant it is not ready for is not fought at all.
    Enemy* giant = now < fleeUntil_ ? nullptr : GiantToAvoid(p, gc, kThreatRange * 2.0f);
    if (now < fleeUntil_ || giant || (weak && q && q->canAttack && !q->IsDead())) {
        if (now >= fleeUntil_) {
            fleeUntil_ = now + kFleeTime;
            fleeFrom_ = (giant ? giant : q)->transform().position();
            quarry_.reset();
            lastHuntEnd_ = now;
            Count(giant ? "giantRetreats" : "retreats");
        }
        const Vec3 pos = p.transform().position();
        SteerTowards(pos + math::Normalized(math::Flat(pos - fleeFrom_)) * 50.0f, 1.0f);
        if (!held_) Hold("doubleRun", FindButton({"DoubleRunButton", "RunButton", "DoubleRun"}));
        return true;
    }
    if (!q) {
        Enemy* candidate = ChooseQuarry(p, gc);
        // A predator at its heels is fought at once; prey waits for the rest and the thirst.
        const bool threat = candidate && candidate->canAttack && candidate->IsProvoked();
        // Water first: the first thing an animal does after waking is drink.
        const bool drunk = actions_.count("drinks") > 0;
        if (!candidate || (!threat && (thirsty || !drunk || now - lastHuntEnd_ < kHuntRest))) return false;
        quarry_ = candidate;
        q = candidate;
        huntStart_ = now;
        Count("hunts");
    }
    const Vec3 pos = p.transform().position();
    const Vec3 at = q->transform().position();
    const float d = glm::length(math::Flat(at - pos));
    // Full speed until it is in reach, dashing while it is not close.
    const float reach = kBiteReach + q->boxCollider()->bounds().extents.z;
    SteerTowards(at, d > reach * 0.5f ? 1.0f : 0.3f);
    Button* doubleRun = FindButton({"DoubleRunButton", "RunButton", "DoubleRun"});
    if (d > reach && !held_) Hold("doubleRun", doubleRun);
    if (d <= reach && held_) Let(held_.get());
    if (d < reach && now - lastBite_ > kBiteEvery) {
        if (Press("bite", FindButton({"AttackButton", "Attack"}))) lastBite_ = now;
    }
    return true;
}

bool Autopilot::Eat() {
    const double now = Time::timeAsDouble();
    GameUI* hud = Hud();
    Button* eat = hud ? hud->eatButton.get() : nullptr;
    if (now < eatUntil_) {
        ReleaseStick();
        return true;
    }
    if (eatUntil_ > 0.0) {
        // The ring is full: the meal is over.
        if (held_.get() == eat) Let(eat);
        eatUntil_ = -1.0;
        return false;
    }
    if (now >= mealWait_) return false;
    ReleaseStick();
    if (eat && eat->gameObject().activeInHierarchy() && Hold("eat", eat)) {
        eatUntil_ = now + 1.0 / GameUI::kEatFillPerSecond + 0.2;
        mealWait_ = -1.0;
    }
    return true;
}

bool Autopilot::Unstick(ZrPlayer& p) {
    const double now = Time::timeAsDouble();
    if (now < unstickUntil_) {
        Steer({unstickTurn_, 0.8f});
        return true;
    }
    if (stuckTime_ < 2.0f) return false;
    // Nowhere for 2 s: hop and turn aside for a moment, alternating sides.
    if (Grounded(p)) Press("jump", FindButton({"JumpButton", "Jump"}));
    unstickTurn_ = -unstickTurn_;
    unstickUntil_ = now + 1.2;
    stuckTime_ = 0.0f;
    stuckAnchor_ = p.transform().position();
    Count("unsticks");
    Steer({unstickTurn_, 0.8f});
    return true;
}

void Autopilot::MeasureStuck(const ZrPlayer& p) {
    const Vec3 pos = p.transform().position();
    // Only time it was steered ahead counts: standing to drink or bite is not stuck.
    const bool driving = stickAhead_ > 0.2f && p.state != PlayerState::kPlayerAttacking;
    if (!driving || glm::length(math::Flat(pos - stuckAnchor_)) >= 0.5f) {
        stuckAnchor_ = pos;
        stuckTime_ = 0.0f;
        return;
    }
    stuckTime_ += Time::deltaTime();
    if (stuckTime_ >= 2.0f) longestStuck_ = std::max(longestStuck_, stuckTime_);
}

}  // namespace wk
