// Autopilot, trace: with WK_AUTOPILOT_TRACE set, a line every 2 game seconds on stderr
// tells what the pilot is doing and why — the phase, the bars, the creature it hunts or
// fights, the food it walks to — for reading a long headless run after the fact.
#include <cstdio>
#include <cstdlib>

#include "app/autopilot/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Button.h"
#include "game/creatures/EnemyEatTransform.h"
#include "game/scenes/WorldTerrain.h"
#include "game/world/Mushroom.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/ui/GameUI.h"

namespace wk {
namespace {

// The environment is read on the first call and the answer kept for the whole run, so changing the
// variable later has no effect. Unset, empty, or anything beginning with 0 means off.
bool TraceWanted() {
    static const bool wanted = [] {
        const char* v = std::getenv("WK_AUTOPILOT_TRACE");
        return v && *v && *v != '0';
    }();
    return wanted;
}

// Adds one creature's fields to the line being built. A null creature adds nothing, so its label
// is simply absent from the trace.
void Describe(std::FILE* f, const char* label, const Enemy* e, const Vec3& from) {
    if (!e) return;
    std::fprintf(f, " %s=%s#%llu d=%.1f hp=%d/%d st=%d prov=%d atk=%d", label, e->gameObject().name().c_str(),
                 static_cast<unsigned long long>(e->InstanceId()),
                 glm::length(math::Flat(e->transform().position() - from)), e->health, e->maxHealth,
                 static_cast<int>(e->state), e->IsProvoked() ? 1 : 0, e->canAttack ? 1 : 0);
}

}  // namespace

// The line is built piece by piece and only the last print ends it, so a return added after the
// first print would run two traces together.
void Autopilot::Trace(const ZrPlayer& p) {
    if (!TraceWanted()) return;
    const double now = Time::timeAsDouble();
    if (now < nextTrace_) return;
    // Counted from this call rather than from the missed due time: a trace at 10.03 makes the next
    // one due at 12.03, and a long gap brings no burst of late lines.
    nextTrace_ = now + 2.0;
    GameUI* hud = Hud();
    // A missing slider gives -1, which no empty bar can be mistaken for; 30 of 120 gives 0.25. The
    // floor under the maximum avoids dividing by zero.
    auto bar = [](const Ref<ZrSlider>& s) { return s ? s->CurrentValue() / std::max(s->maxValue, 1e-6f) : -1.0f; };
    const Vec3 pos = p.transform().position();
    std::FILE* f = stderr;
    std::fprintf(f, "[pilot] t=%.1f phase=%s pos=%.0f,%.0f hp=%.2f hunger=%.2f thirst=%.2f dist=%.0f", now,
                 PhaseName(phase_), pos.x, pos.z, hud ? bar(hud->healthSlider) : -1.0f,
                 hud ? bar(hud->hungerSlider) : -1.0f, hud ? bar(hud->thirstSlider) : -1.0f, distance_);
    Describe(f, "quarry", quarry_.get(), pos);
    // The target need not be a creature. The cast then gives null and Describe leaves it out.
    Describe(f, "target", dynamic_cast<const Enemy*>(target_.get()), pos);
    if (Behaviour* food = food_.get())
        std::fprintf(f, " food=%s#%llu d=%.1f", food->gameObject().name().c_str(),
                     static_cast<unsigned long long>(food->InstanceId()),
                     glm::length(math::Flat(food->transform().position() - pos)));
    // Food that is itself a creature gets its body's details too. With eatT=0 there is no eat
    // component, and canBeEaten is then 0 as well.
    if (Behaviour* food = food_.get())
        if (const auto* body = food->GetComponent<Enemy>()) {
            const auto* eat = body->GetComponent<EnemyEatTransform>();
            const Vec3 bp = body->transform().position();
            std::fprintf(f, " [ground there=%.2f by=%.2f py=%.2f]", terrain_->Height(bp.x, bp.z), bp.y, pos.y);
            std::fprintf(f, " [body st=%d eatT=%d canBeEaten=%d dy=%.2f active=%d]", static_cast<int>(body->state),
                         eat ? 1 : 0, eat && eat->CanBeEaten() ? 1 : 0, body->transform().position().y - pos.y,
                         body->gameObject().activeInHierarchy() ? 1 : 0);
        }
    if (hud && hud->eatButton && hud->eatButton->gameObject().activeInHierarchy()) std::fprintf(f, " eatShown");
    std::fprintf(f, " pstate=%d ctl=%d", static_cast<int>(p.state), p.isControllable ? 1 : 0);
    std::fprintf(f, " eating=%d/%d/%d carry=%d", p.eatingEnemy ? 1 : 0, p.eatingObject ? 1 : 0,
                 p.eatingMushroom ? 1 : 0, p.isPickingUpFood ? 1 : 0);
    if (Behaviour* m = meeting_.get()) std::fprintf(f, " meeting=%s", m->gameObject().name().c_str());
    // Close-range details, only within 8 units of a creature target, height ignored; dy below
    // shows the height difference that this distance hides.
    if (const auto* t = dynamic_cast<const Enemy*>(target_.get());
        t && glm::length(math::Flat(t->transform().position() - pos)) < 8.0f) {
        int around = 0, onTarget = 0;
        for (Collider* c : p.CollidersAround(p.attackRadius, p.onlineEnemyLayer)) {
            ++around;
            // Colliders are counted, not creatures. Looking up through the parents credits a
            // collider on a child object to the target.
            if (c->gameObject().GetComponentInParent<Enemy>() == t) ++onTarget;
        }
        const Vec3 tp = t->transform().position();
        std::fprintf(f, " [ground here=%.2f there=%.2f ty=%.2f]", terrain_->Height(pos.x, pos.z),
                     terrain_->Height(tp.x, tp.z), tp.y);
        // The count is checked first because at() throws on a missing key; no bites yet prints 0.
        std::fprintf(f, " [near dy=%.2f around=%d onTarget=%d relay=%d pstate=%d r=%.1f bites=%d]",
                     t->transform().position().y - pos.y, around, onTarget, t->onApplyDamage.Empty() ? 0 : 1,
                     static_cast<int>(p.state), p.attackRadius, actions_.count("bites") ? actions_.at("bites") : 0);
    }
    if (now < fleeUntil_) std::fprintf(f, " fleeing");
    if (fleeingGiant_) std::fprintf(f, " fleeingGiant");
    if (now < unstickUntil_) std::fprintf(f, " unsticking");
    std::fprintf(f, " why=%s\n", lastDecision_);
}

}  // namespace wk
