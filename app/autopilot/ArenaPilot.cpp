// ArenaPilot: the arena plan.
#include "app/autopilot/ArenaPilot.h"

#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "game/ui/BattleButton.h"
#include "game/session/BattlesController.h"
#include "game/creatures/Enemy.h"
#include "game/player/PlayerSpawnPoint.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/session/GameController.h"
#include "game/ui/UIController.h"
#include "game/ui/Popup.h"

namespace wk {
namespace {

// Both gaps are in seconds of Time::timeAsDouble, the clock BeforeFrame compares them with.
constexpr double kPressGap = 0.8;
constexpr double kBiteGap = 0.45;
constexpr float kArenaReach = 90.0f;  // metres from the arena's middle
// The stick ahead through a sharp turn; a little slower than the open-world pilot's.
constexpr float kSharpTurnSpeed = 0.25f;

// Scans the engine's objects in order and returns the first live, active match that has a Button;
// a namesake without one is passed over. Returns null if there is none.
Button* FindButton(Engine& engine, const char* name) {
    for (const auto& o : engine.objects())
        if (o->IsAlive() && o->activeInHierarchy() && o->name() == name)
            if (auto* b = o->GetComponent<Button>()) return b;
    return nullptr;
}

}  // namespace

ArenaPilot::ArenaPilot(Engine& engine, int level) : engine_(engine), level_(level) {}

// Advances result_ and plays the fight. "menu" becomes "running" once a battle is under way, or
// "locked" if a popup appears instead; a battle's end makes it "won" or "lost". While the fight
// lasts, each call picks a target afresh, steers at it and bites when close. Every exit that stops
// playing lets go of the stick first.
void ArenaPilot::BeforeFrame() {
    GameController* gc = GameController::SharedController();
    if (!gc || Finished()) {
        ReleaseStick();
        return;
    }
    const double now = Time::timeAsDouble();
    if (!joystick_) joystick_ = gc->joystick.get();

    if (result_ == "menu") {
        // The gap spaces out the checks as well as the presses, so after the level button is
        // pressed the game has 0.8 seconds to start the battle or show a popup before either is
        // looked for.
        if (now - lastPress_ < kPressGap) return;
        lastPress_ = now;
        if (!levelPressed_) {
            for (auto* b : engine_.FindObjectsOfType<BattleButton>()) {
                if (b->LevelNumber() != level_ || !b->gameObject().activeInHierarchy()) continue;
                if (auto* button = b->GetComponent<Button>()) button->Click();
                levelPressed_ = true;
                return;
            }
            // The level's own button is not showing yet, so the button that leads to it is pressed
            // and the search is repeated after the next gap.
            if (Button* arena = FindButton(engine_, "BattleButton")) arena->Click();
            return;
        }
        auto* battles = engine_.FindObjectOfType<BattlesController>();
        if (battles && battles->IsRunning()) {
            result_ = "running";
        } else if (auto* popup = engine_.FindObjectOfType<Popup>(); popup && popup->IsPopupActive()) {
            result_ = "locked";
            endedAt_ = now;
        }
        return;
    }

    auto* battles = engine_.FindObjectOfType<BattlesController>();
    if (battles) {
        // Copied before the end is tested, so the final figures are kept when the battle is won or
        // lost.
        timeLeft_ = battles->maxTimerDuration;
        kills_ = battles->enemyKillCount;
        total_ = battles->totalEnemiesToKill;
        if (battles->HasWon() || battles->HasLost()) {
            result_ = battles->HasWon() ? "won" : "lost";
            endedAt_ = now;
            ReleaseStick();
            return;
        }
    }

    // A negative lowestHealth_ means nothing has been read yet, so the first reading is taken as
    // it is. Readings of 80, 95 and 60 leave 80, 80 and then 60.
    if (HudPort* ui = gc->uiController.get())
        if (ZrSlider* health = ui->healthSlider())
            if (lowestHealth_ < 0.0f || health->CurrentValue() < lowestHealth_) lowestHealth_ = health->CurrentValue();

    ZrPlayer* p = gc->player.get();
    if (!p || p->state == Constants::PlayerState::kPlayerDead || !gc->CanInteract()) {
        ReleaseStick();
        return;
    }
    // The nearest creature of the arena still alive (the open world's creatures are far
    // beyond its ring).
    Enemy* target = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vec3 me = p->transform().position();
    // Without a spawn point the ring is centred on the player instead.
    const Vec3 middle = battles && battles->arenaSpawnPoint ? battles->arenaSpawnPoint->transform().position() : me;
    for (Enemy* e : engine_.FindObjectsOfType<Enemy>()) {
        if (!e->gameObject().activeInHierarchy() || e->IsHealthZero()) continue;
        // Height is ignored in both distances. The ring is measured from the arena's middle, but
        // the nearest creature is chosen by its distance from the player.
        if (glm::length(math::Flat(e->transform().position() - middle)) > kArenaReach) continue;
        const float d = glm::length(math::Flat(e->transform().position() - me));
        if (d < best) {
            best = d;
            target = e;
        }
    }
    // With nothing to fight, walk back to the middle at a moderate pace and stop within 8 metres,
    // ready for the next creature.
    if (!target) {
        if (battles && battles->arenaSpawnPoint) {
            const Vec3 home = battles->arenaSpawnPoint->transform().position();
            if (glm::length(math::Flat(home - me)) > 8.0f)
                SteerTowards(home, 0.6f);
            else
                ReleaseStick();
        }
        return;
    }
    // The bite radius grows with the animal's scale, plus a margin: radius 2 at scale 1.5 gives
    // 4.5. Beyond that the stick is pushed fully; within it a slight 0.15 keeps the animal turning
    // to its target. Bites are tried up to 1 further out, here 5.5.
    const float reach = p->attackRadius * p->myScale + 1.5f;
    SteerTowards(target->transform().position(), best > reach ? 1.0f : 0.15f);
    if (best <= reach + 1.0f && now - lastBite_ >= kBiteGap) {
        if (Button* bite = FindButton(engine_, "AttackButton"); bite && bite->IsInteractable()) {
            bite->Click();
            // Noted only after a real click, so a button that is not ready is tried again on the
            // next frame.
            lastBite_ = now;
            ++bites_;
        }
    }
}

void ArenaPilot::AfterFrame() {}

// Drags the on-screen joystick with a pointer if the joystick is what lies under its own centre,
// or if the drag has already begun; otherwise it sets the keyboard axes. The scale alternates
// between 1 and 0.995, so a steady direction still moves the pointer on each call: 100 pixels,
// then 99.5.
void ArenaPilot::Steer(const Vec2& stick) {
    Joystick* j = joystick_.get();
    if (!j) return;
    auto* ui = engine_.GetSystem<UISystem>();
    wiggle_ = !wiggle_;
    const Vec2 v = stick * (wiggle_ ? 1.0f : 0.995f);
    // Stick and pixel coordinates run in opposite directions vertically, hence the negated y.
    const Vec2 at = j->center() + Vec2{v.x, -v.y} * j->radiusPixels();
    if (ui && (stickDown_ || ui->HandlerAt(j->center()) == j)) {
        // The press must land on the centre before any move, and it happens once per drag.
        if (!stickDown_) {
            ui->PointerDown(stickPointer_, j->center());
            stickDown_ = true;
        }
        ui->PointerMove(stickPointer_, at);
    } else {
        j->SetKeyboardAxes(v);
    }
}

// Undoes both ways of steering, as either may have been used last. Calling it again with the stick
// already released does nothing.
void ArenaPilot::ReleaseStick() {
    Joystick* j = joystick_.get();
    if (!j) return;
    if (stickDown_) {
        if (auto* ui = engine_.GetSystem<UISystem>()) ui->PointerUp(stickPointer_, j->center());
        stickDown_ = false;
    }
    if (glm::length(j->keyboardAxes()) > 1e-6f) j->SetKeyboardAxes(Vec2{0.0f});
}

// StickTowards may give no stick at all, and then the stick is released rather than left in its
// last position.
void ArenaPilot::SteerTowards(const Vec3& target, float speed) {
    GameController* gc = GameController::SharedController();
    ZrPlayer* p = gc ? gc->player.get() : nullptr;
    if (!p) return;
    const auto stick =
        StickTowards(p->transform().position(), p->transform().forward(), target, speed, kSharpTurnSpeed);
    if (stick)
        Steer(*stick);
    else
        ReleaseStick();
}

}  // namespace wk
