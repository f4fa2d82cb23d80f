// Autopilot, progression: between rounds of its plan the pilot opens the menu and spends
// its points as a player saving for a boss would (attack first, then strength and
// stamina, then a heal, an invincibility and a fire ball to carry), then hunts: the
// nearest living creature, bitten until it falls, and once the animal is strong enough
// the bosses, fought with its spells. After a game over it presses retry.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/Controller.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyBoss.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/ZrPlayer.h"
#include "game/player/SurpriseObject.h"
#include "game/player/ZrSlider.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"
#include "game/core/MagicSpellStock.h"
#include "game/content/SpellShopTable.h"
#include "game/ui/UIController.h"

namespace wk {
namespace {

using PlayerState = Constants::PlayerState;

constexpr float kHuntTime = 240.0f;  // seconds of hunting between rounds of the plan
constexpr double kShopEvery = 45.0;  // seconds between visits to the shop
constexpr float kBiteReach = 1.0f;   // metres beyond the bite radius at which it bites
constexpr float kSightRange = 260.0f;
// The bite at which the pilot takes on a boss (a few attack upgrades in).
constexpr int kBossReadyAttack = 94;
constexpr int kGiantHealthPerAttack = 100;  // 94 takes on up to 9400 health: not the super bosses
// A giant it is not ready for is run from while it is this close.
constexpr float kGiantFleeStart = 30.0f;
constexpr float kGiantFleeUntil = 50.0f;
// A creature it has not gained on for this long (a hare outrunning it) is let go, and left
// alone for a while.
constexpr double kNoGainSeconds = 8.0;
constexpr float kGainMetres = 3.0f;
// Bitten this long in reach without its health falling (it stands on a ledge above or
// below, out of the bite's sphere), a creature is let go as well.
constexpr float kUnharmedSeconds = 10.0f;
constexpr float kThreatRange = 14.0f;

bool Grounded(const ZrPlayer& p) {
    return p.state == PlayerState::kPlayerIdle || p.state == PlayerState::kPlayerWalking ||
           p.state == PlayerState::kPlayerRunning;
}

bool IsBoss(const Enemy& e) { return e.GetComponent<EnemyBoss>() != nullptr; }

}  // namespace

// A few attack upgrades in, the animal takes on the bosses and clan kings; the super
// bosses, with half as much health again, need a stronger bite still.
bool Autopilot::CanTakeOn(const Enemy& e) {
    if (!IsBoss(e)) return true;
    const int attack = Controller::GetAttack();
    return attack >= kBossReadyAttack && e.maxHealth <= attack * kGiantHealthPerAttack;
}

// The nearest provoked giant within `range` that the animal is not ready for.
Enemy* Autopilot::GiantToAvoid(const ZrPlayer& p, GameController& gc, float range) {
    EnemyGenerator* generator = gc.enemyGenerator.get();
    if (!generator) return nullptr;
    Enemy* nearest = nullptr;
    for (Enemy* e : generator->GetProvokedEnemies()) {
        if (e->IsDead() || !e->canAttack || CanTakeOn(*e)) continue;
        const float d = glm::length(math::Flat(e->transform().position() - p.transform().position()));
        if (d < range) {
            range = d;
            nearest = e;
        }
    }
    return nearest;
}

bool Autopilot::Tap(const char* control, const char* name) {
    if (Button* b = FindButton({name})) return Press(control, b);
    for (const auto& o : engine_.objects()) {
        if (!o->IsAlive() || o->name() != name || !o->activeInHierarchy()) continue;
        if (auto* t = o->GetComponent<Toggle>()) return Press(control, t);
    }
    return false;
}

bool Autopilot::RetryAfterGameOver() {
    // The game-over panel's retry (the main page has a restart button of the same name).
    // Found once among all objects, shown or not, and then only watched: a search of the
    // whole world every frame cost a tenth of a headless run.
    if (!retry_ && Time::timeAsDouble() - retrySearched_ >= 2.0) {
        retrySearched_ = Time::timeAsDouble();
        for (const auto& o : engine_.objects()) {
            if (!o->IsAlive() || o->name() != "RestartButton") continue;
            for (Transform* t = o->transform().parent(); t; t = t->parent())
                if (t->gameObject().name() == "GameOver") retry_ = o->GetComponent<Button>();
        }
    }
    Button* retry = retry_.get();
    if (!retry || !retry->gameObject().activeInHierarchy()) return false;
    if (Time::timeAsDouble() - lastAction_ < 1.0) return true;
    lastAction_ = Time::timeAsDouble();
    ReleaseStick();
    Let(held_.get());
    if (Press("retry", retry)) {
        player_.reset();
        target_.reset();
        Enter(Phase::kOpening);
    }
    return true;
}

void Autopilot::Shop() {
    ReleaseStick();
    const double now = Time::timeAsDouble();
    if (now - lastAction_ < 0.35) return;
    lastAction_ = now;
    auto price = [](int p) { return Controller::GetCurrency() >= p; };
    switch (shopStep_) {
        case 0:
            if (now - lastShop_ < kShopEvery || !Tap("menu", "MenuButton")) {
                Enter(Phase::kHunt);
                return;
            }
            lastShop_ = now;
            ++shopStep_;
            return;
        case 1:
            Tap("upgradesTab", "Tab_1");
            ++shopStep_;
            return;
        case 2:
            // A heal and a fire ball come first once affordable: they are cheap next to the
            // later upgrades and carry the animal through a fight.
            for (MagicType type : {MagicType::kHealth, MagicType::kFireball}) {
                const SpellShopEntry& e = SpellShopTable::Get(type);
                if (MagicSpellStock::GetMagicSpellCount(type) == 0 && Controller::GetLevel() >= e.unlockLevel &&
                    price(e.price) && Controller::GetAttackUpgradePrice() > 2 * e.price) {
                    Tap("craftingTab", "Tab_3");
                    shopStep_ = 3;
                    return;
                }
            }
            // One purchase a step, the attack first while it can still grow.
            if (Controller::GetAttackPoints() < 10 && price(Controller::GetAttackUpgradePrice()) &&
                Tap("upgradeAttack", "UpgradeAttackButton"))
                return;
            if (Controller::GetStrengthPoints() < 10 && price(Controller::GetStrengthUpgradePrice()) &&
                Controller::GetStrengthUpgradePrice() <= Controller::GetAttackUpgradePrice() &&
                Tap("upgradeStrength", "UpgradeStrengthButton"))
                return;
            if (Controller::GetStaminaPoints() < 10 && price(Controller::GetStaminaUpgradePrice()) &&
                Controller::GetStaminaUpgradePrice() <= Controller::GetAttackUpgradePrice() / 2 &&
                Tap("upgradeStamina", "UpgradeStaminaButton"))
                return;
            Tap("craftingTab", "Tab_3");
            ++shopStep_;
            return;
        case 3: {
            // A few spells to carry into a boss fight, with what is left.
            for (MagicType type :
                 {MagicType::kHealth, MagicType::kInvincibility, MagicType::kFireball, MagicType::kLightening}) {
                const SpellShopEntry& e = SpellShopTable::Get(type);
                if (MagicSpellStock::GetMagicSpellCount(type) >= 2 || Controller::GetLevel() < e.unlockLevel ||
                    !price(e.price))
                    continue;
                if (Tap("buySpell", ("BuySpell_" + EnumText(type)).c_str())) return;
            }
            ++shopStep_;
            return;
        }
        default:
            Tap("closeMenu", "CloseButton");
            shopStep_ = 0;
            Enter(Phase::kHunt);
            return;
    }
}

void Autopilot::CastInFight(const Vec3& /*target*/, float distance, bool boss) {
    ZrPlayer* p = player_.get();
    GameController* gc = GameController::SharedController();
    if (!p || !gc) return;
    const double now = Time::timeAsDouble();
    if (now - lastCast_ < 1.2) return;
    ZrSlider* health = gc->uiController ? gc->uiController->healthSlider() : nullptr;
    const float healthShare = health && health->maxValue > 0.0f ? health->CurrentValue() / health->maxValue : 1.0f;
    auto cast = [&](const char* name) {
        if (Press("spell", FindButton({name}))) {
            lastCast_ = now;
            return true;
        }
        return false;
    };
    if (healthShare < 0.35f && cast("HealthButton")) return;
    if (!boss) return;
    if (distance < 12.0f && !p->isInvincible && cast("InvincibilityButton")) return;
    if (distance > 6.0f && distance < 16.0f && (cast("FireballButton") || cast("IceBallButton"))) return;
    if (distance < 14.0f) cast("LighteningButton");
}

void Autopilot::HuntForProgress() {
    ZrPlayer* p = player_.get();
    if (!p) return;
    const double now = Time::timeAsDouble();
    if (PhaseTime() > kHuntTime) {
        // The plan's round (water, runs, lava, flight) was shown once; from here on the
        // pilot hunts and shops.
        target_.reset();
        Enter(Phase::kShop);
        return;
    }
    if (now - lastShop_ > kShopEvery && Grounded(*p) && !target_) {
        Enter(Phase::kShop);
        return;
    }
    const Vec3 pos = p->transform().position();
    GameController* gc = GameController::SharedController();
    if (Enemy* giant = gc ? GiantToAvoid(*p, *gc, fleeingGiant_ ? kGiantFleeUntil : kGiantFleeStart) : nullptr) {
        if (!fleeingGiant_) Count("giantRetreats");
        Decided("progressFleeGiant");
        fleeingGiant_ = true;
        target_.reset();
        SteerTowards(pos + math::Normalized(math::Flat(pos - giant->transform().position())) * 50.0f, 1.0f);
        if (!held_) Hold("doubleRun", FindButton({"DoubleRunButton"}));
        return;
    }
    fleeingGiant_ = false;
    auto* current = dynamic_cast<Enemy*>(target_.get());
    if (current && current->IsDead()) {
        current = nullptr;
        target_.reset();
    }
    if (current) {
        const float d = glm::length(math::Flat(current->transform().position() - pos));
        if (d < targetClosest_ - kGainMetres) {
            targetClosest_ = d;
            targetGainedAt_ = now;
        } else if (now - targetGainedAt_ > kNoGainSeconds && d > p->attackRadius + kBiteReach + 2.0f) {
            LetGo(*current, "huntsLetGo");
            current = nullptr;
            target_.reset();
        }
    }
    if (current) {
        if (current->InstanceId() != harmFor_ || current->health < harmHealth_) {
            harmFor_ = current->InstanceId();
            harmHealth_ = current->health;
            unharmedInReach_ = 0.0f;
        } else if (glm::length(math::Flat(current->transform().position() - pos)) <= p->attackRadius + kBiteReach) {
            unharmedInReach_ += Time::deltaTime();
            harmHealth_ = current->health;  // one that heals is not taken for hurt
        }
        if (unharmedInReach_ > kUnharmedSeconds) {
            LetGo(*current, "huntsUnharmed");
            current = nullptr;
            target_.reset();
            unharmedInReach_ = 0.0f;
        }
    }
    // A predator at its heels is fought before anything it would rather hunt (a giant only
    // once the animal is ready for it).
    Enemy* threat = nullptr;
    if (gc)
        if (Enemy* e = ChooseQuarry(*p, *gc); e && e->canAttack && e->IsProvoked() && CanTakeOn(*e) &&
                                              glm::length(math::Flat(e->transform().position() - pos)) < kThreatRange)
            threat = e;
    if (threat && threat != current) {
        target_ = threat;
        targetIsBoss_ = IsBoss(*threat);
        current = threat;
        lastTarget_ = now;
        targetClosest_ = glm::length(math::Flat(threat->transform().position() - pos));
        targetGainedAt_ = now;
    }
    // The choice looks at every creature of the world: it is made every 3 s, and with
    // nothing in sight twice a second.
    if ((!current && now - lastTarget_ > 0.5) || now - lastTarget_ > 3.0) {
        lastTarget_ = now;
        Enemy* best = nullptr;
        float bestScore = std::numeric_limits<float>::max();
        const std::vector<Enemy*> creatures = engine_.FindObjectsOfType<Enemy>();
        std::vector<const Enemy*> avoided;  // giants the animal is not ready for
        for (const Enemy* e : creatures)
            if (IsBoss(*e) && !e->IsDead() && !CanTakeOn(*e)) avoided.push_back(e);
        for (Enemy* e : creatures) {
            if (e->IsDead() || e->IsFree() || e->onWaterOnly || !e->gameObject().activeInHierarchy()) continue;
            if (LetGoOf(*e)) continue;
            const float d = glm::length(math::Flat(e->transform().position() - pos));
            if (d > kSightRange) continue;
            const bool boss = IsBoss(*e);
            if (boss && !CanTakeOn(*e)) continue;
            // Bosses first once ready; otherwise the nearest.
            float score = d - (boss ? 400.0f : 0.0f);
            for (const Enemy* giant : avoided)
                if (glm::length(math::Flat(giant->transform().position() - e->transform().position())) < 40.0f)
                    score += 1000.0f;  // not into the reach of a giant the animal is not ready for
            if (score < bestScore) {
                bestScore = score;
                best = e;
            }
        }
        if (best != current) {
            targetClosest_ = best ? glm::length(math::Flat(best->transform().position() - pos)) : 0.0f;
            targetGainedAt_ = now;
        }
        target_ = best;
        targetIsBoss_ = best && IsBoss(*best);
        current = best;
    }
    // A surprise close by is worth the detour when no creature is near.
    if (!current || glm::length(math::Flat(current->transform().position() - pos)) > 40.0f) {
        SurpriseObject* nearest = nullptr;
        float best = 90.0f;
        for (SurpriseObject* s : engine_.FindObjectsOfType<SurpriseObject>()) {
            if (s->isCollected || !s->data) continue;
            const float d = glm::length(math::Flat(s->transform().position() - pos));
            if (d < best) {
                best = d;
                nearest = s;
            }
        }
        if (nearest) {
            Decided("progressSurprise");
            if (held_) Let(held_.get());
            SteerTowards(nearest->transform().position(), 1.0f);
            return;
        }
    }
    if (!current) {
        // Nothing in sight: roam towards the middle and around.
        Decided("progressRoam");
        SteerTowards(terrain_->spawnSites().front() + Vec3{std::sin(static_cast<float>(now) * 0.05f) * 150.0f, 0.0f,
                                                           std::cos(static_cast<float>(now) * 0.05f) * 150.0f},
                     1.0f);
        return;
    }
    const Vec3 at = current->transform().position();
    const float d = glm::length(math::Flat(at - pos));
    CastInFight(at, d, targetIsBoss_);
    Decided("progressChase");
    if (d > p->attackRadius + kBiteReach) {
        SteerTowards(at, 1.0f);
        // Dash after a runner; walk in on a boss so the animal arrives with its stamina.
        Button* dash = FindButton({"DoubleRunButton"});
        if (d > 14.0f && !targetIsBoss_) {
            if (!held_) Hold("doubleRun", dash);
        } else if (held_ && held_.get() == dash) {
            Let(held_.get());
        }
        return;
    }
    if (held_) Let(held_.get());
    Decided("progressBite");
    // In reach: face it and bite.
    SteerTowards(at, 0.05f);
    if (now - lastAction_ > 0.65 && Grounded(*p)) {
        if (Press("bite", FindButton({"AttackButton"}))) lastAction_ = now;
    }
    if (GameUI* hud = engine_.FindObjectOfType<GameUI>())
        if (hud->eatButton && hud->eatButton->gameObject().activeInHierarchy() && hud->hungerSlider &&
            hud->hungerSlider->CurrentValue() < 0.6f)
            Hold("eat", hud->eatButton.get());
}

}  // namespace wk
