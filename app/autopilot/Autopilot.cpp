// Autopilot: the scripted player's plan and its tallies.
#include "app/autopilot/Autopilot.h"

#include "app/autopilot/Steering.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/ZrPlayer.h"
#include "game/player/ZrSlider.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/GameController.h"
#include "game/ui/GameUI.h"

namespace wk {
namespace {

using PlayerState = Constants::PlayerState;

// How long each step of the plan may take before the pilot gives up on it and moves on
// (a lake it can't reach, a button that never shows).
constexpr float kToWaterTimeout = 70.0f;
constexpr float kDrinkHold = 2.5f;
constexpr float kRunTime = 14.0f;
constexpr float kBiteTime = 5.0f;
constexpr float kToLavaTimeout = 70.0f;
constexpr float kOnLavaTime = 5.0f;
constexpr float kFlyTime = 14.0f;
// The stick ahead through a sharp turn: a walk, so it comes round without overshooting.
constexpr float kSharpTurnSpeed = 0.3f;


// Names the HUD builder gives its controls.
constexpr const char* kStartNames[] = {"StartOfflineButton", "StartOfflineGameButton", "OfflineStartButton"};
constexpr const char* kOfflineNames[] = {"OfflineButton", "OfflineGameButton"};

// The plan's hops, and its snaps on the way to water, wait for one of these states. Callers leave
// their timer alone while this is false, so the action comes on the first grounded frame after it
// falls due.
bool Grounded(const ZrPlayer& p) {
    return p.state == PlayerState::kPlayerIdle || p.state == PlayerState::kPlayerWalking ||
           p.state == PlayerState::kPlayerRunning;
}

}  // namespace

// The pilot builds its own terrain from the world seed and asks it for the lake, the lava, the
// spawn sites and heights. The seed is read once, here; terrain_ only points at what ownedTerrain_
// owns.
Autopilot::Autopilot(Engine& engine) : engine_(engine) {
    ownedTerrain_ = std::make_unique<WorldTerrain>(GamePlayScene::worldSeed);
    terrain_ = ownedTerrain_.get();
}

// Defined here because the header only forward-declares WorldTerrain, and unique_ptr needs the
// complete type to delete it.
Autopilot::~Autopilot() = default;

const char* Autopilot::PhaseName(Phase p) {
    switch (p) {
        case Phase::kMenu: return "menu";
        case Phase::kOpening: return "opening";
        case Phase::kToWater: return "toWater";
        case Phase::kDrink: return "drink";
        case Phase::kRun: return "run";
        case Phase::kBite: return "bite";
        case Phase::kToLava: return "toLava";
        case Phase::kOnLava: return "onLava";
        case Phase::kFly: return "fly";
        case Phase::kShop: return "shop";
        case Phase::kHunt: return "hunt";
        case Phase::kDone: return "done";
    }
    return "?";
}

// The subtraction is done in double and only the small difference is narrowed, so phase times stay
// fine-grained however long the game has run.
float Autopilot::PhaseTime() const { return static_cast<float>(Time::timeAsDouble() - phaseStart_); }

// Starts a phase with no button held and both clocks at now, so action intervals count from the
// phase's start: the first hop on the way to water comes after 4 s. The stick is not touched; a
// phase that should stand still has to release it.
void Autopilot::Enter(Phase p) {
    Let(held_.get());
    phase_ = p;
    phaseStart_ = Time::timeAsDouble();
    lastAction_ = phaseStart_;
}

// The world holds thousands of objects (the creature pool among them), so a control
// found once is remembered by its name; a search runs again only when it is gone.
Button* Autopilot::FindButton(std::initializer_list<const char*> names, bool mustBeActive) const {
    for (const char* name : names) {
        if (auto it = buttons_.find(name); it != buttons_.end()) {
            if (Button* b = it->second.get()) {
                if (!mustBeActive || b->gameObject().activeInHierarchy()) return b;
                // A remembered button that is alive but inactive settles this name without a scan,
                // so asking for a hidden button every frame stays cheap.
                continue;
            }
        }
        for (const auto& o : engine_.objects()) {
            if (!o->IsAlive() || o->name() != name) continue;
            if (auto* b = o->GetComponent<Button>()) {
                // Remembered even when inactive, so the next call is answered from the map. The
                // scan itself goes on, in case an active object shares the name.
                buttons_[name] = b;
                if (mustBeActive && !o->activeInHierarchy()) continue;
                return b;
            }
        }
    }
    return nullptr;
}

GameUI* Autopilot::Hud() const {
    if (!hud_) hud_ = engine_.FindObjectOfType<GameUI>();
    return hud_.get();
}

// Clicks and tallies only a widget that can respond. Null is accepted, so a FindButton result can
// be passed straight in; on false, callers keep their timer unchanged and try again on the next
// frame.
bool Autopilot::Press(const char* control, Selectable* widget) {
    if (!widget || !widget->IsInteractable()) return false;
    widget->Click();
    ++presses_[control];
    return true;
}

// One widget is held at a time, so the earlier one is let go first. The check comes before that: a
// refused hold leaves the earlier one pressed.
bool Autopilot::Hold(const char* control, Selectable* widget) {
    if (!widget || !widget->IsInteractable()) return false;
    Let(held_.get());
    widget->Press();
    held_ = widget;
    ++presses_[control];
    return true;
}

// held_ is cleared even when the widget is no longer pressed; otherwise the phases that test held_
// would believe a hold was still going on.
void Autopilot::Let(Selectable* widget) {
    if (!widget) return;
    if (widget->isPressed()) widget->Release(true);
    if (held_.get() == widget) held_.reset();
}

void Autopilot::Steer(const Vec2& stick) {
    Joystick* j = joystick_.get();
    if (!j) return;
    stickAhead_ = stick.y;
    auto* ui = engine_.GetSystem<UISystem>();
    // A finger never holds perfectly still: the tiny tremor keeps the stick reporting.
    wiggle_ = !wiggle_;
    const Vec2 v = stick * (wiggle_ ? 1.0f : 0.995f);
    // The stick's y points ahead while pixel y grows downward, hence the minus. With the centre at
    // (200, 500), a radius of 100 and v = (0.25, 1), the finger goes to (225, 400).
    const Vec2 at = j->center() + Vec2{v.x, -v.y} * j->radiusPixels();
    // What lies on top of the stick matters only before the finger goes down. Once stickDown_ is
    // set the drag goes on without another hit test, as a real finger's would.
    if (ui && (stickDown_ || ui->HandlerAt(j->center()) == j)) {
        if (!stickDown_) {
            ui->PointerDown(stickPointer_, j->center());
            stickDown_ = true;
            ++presses_["joystick"];
        }
        ui->PointerMove(stickPointer_, at);
    } else {
        // Covered by another widget: the keys drive the same stick.
        if (glm::length(j->keyboardAxes()) < 1e-6f) ++presses_["joystick"];
        // The near-zero test above makes one unbroken push count as a single joystick press, not
        // one per frame. ReleaseStick sets these axes back to zero.
        j->SetKeyboardAxes(v);
    }
}

// Undoes whichever way Steer drove the stick, finger or keys, and does nothing to the one not in
// use, so it can be called every frame. stickAhead_ is zeroed even without a joystick, since the
// animal is no longer being steered ahead.
void Autopilot::ReleaseStick() {
    stickAhead_ = 0.0f;
    Joystick* j = joystick_.get();
    if (!j) return;
    if (stickDown_) {
        if (auto* ui = engine_.GetSystem<UISystem>()) ui->PointerUp(stickPointer_, j->center());
        stickDown_ = false;
    }
    if (glm::length(j->keyboardAxes()) > 1e-6f) j->SetKeyboardAxes(Vec2{0.0f});
}

void Autopilot::SteerTowards(const Vec3& target, float speed) {
    ZrPlayer* p = player_.get();
    if (!p) return;
    const auto stick =
        StickTowards(p->transform().position(), p->transform().forward(), target, speed, kSharpTurnSpeed);
    // When no stick is given, the stick is let go; otherwise the last frame's deflection would
    // keep driving the animal.
    if (stick)
        Steer(*stick);
    else
        ReleaseStick();
}

void Autopilot::WatchPlayer(ZrPlayer& player) {
    player_ = &player;
    // Dropping the old subscriptions first keeps a new player's events from being tallied twice.
    // The lambdas capture this, and the scoped connections are members, so they end with the
    // pilot.
    connections_.clear();
    connections_.emplace_back(player.onAttack.Subscribe([this] { Count("bites"); }));
    connections_.emplace_back(player.onStartDrink.Subscribe([this](bool) {
        if (player_ && player_->isOnWater) Count("drinks");
    }));
    connections_.emplace_back(player.onStartFeetBurn.Subscribe([this] { Count("lavaSteps"); }));
    connections_.emplace_back(player.onHighSpeedStart.Subscribe([this] { Count("doubleRuns"); }));
    connections_.emplace_back(player.onStartHighFly.Subscribe([this] { Count("flyRequests"); }));
    connections_.emplace_back(player.onDeath.Subscribe([this](int) {
        Count("deaths");
        RecordDeath();
    }));
    WatchFamily(player);
    // A new player may stand anywhere; without this the gap from the old one's last position would
    // be added to the distance.
    hasLast_ = false;
}

void Autopilot::BeforeFrame() {
    GameController* gc = GameController::SharedController();
    if (!gc) return;
    if (!joystick_) joystick_ = gc->joystick.get();
    if (!player_ && gc->player) WatchPlayer(*gc->player.get());
    ZrPlayer* p = player_.get();
    GameUI* hud = Hud();
    const bool alive = p && p->state != PlayerState::kPlayerDead;
    // Has to come before the return for a dead player further down, or the retry would never be
    // pressed after a death.
    if (RetryAfterGameOver()) return;

    switch (phase_) {
        case Phase::kMenu: {
            if (Time::timeAsDouble() - lastAction_ < 1.0) return;
            // Set before the search, so a try that finds nothing also waits a full second before
            // the next scan of the objects.
            lastAction_ = Time::timeAsDouble();
            if (Button* start = FindButton({kStartNames[0], kStartNames[1], kStartNames[2]})) {
                Press("play", start);
                Enter(Phase::kOpening);
            } else if (Button* offline = FindButton({kOfflineNames[0], kOfflineNames[1]})) {
                // The phase stays kMenu, so a try at least a second later can find a start button
                // that has appeared by then.
                Press("offlineMenu", offline);
            }
            return;
        }
        case Phase::kOpening:
            if (p && p->isCameraRotationComplete && gc->CanInteract()) {
                if (visit.empty()) {
                    Enter(Phase::kToWater);
                } else {
                    GoToVisit(*p);
                    // In kDone the plan itself does nothing more, but eating, getting unstuck,
                    // family errands and hunting are still asked each frame.
                    Enter(visit == "fly" ? Phase::kFly : Phase::kDone);
                }
            }
            return;
        default: break;
    }
    // A missing player counts as not alive, so p can be dereferenced freely from here on.
    if (!alive) {
        ReleaseStick();
        Let(held_.get());
        return;
    }
    const Vec3 pos = p->transform().position();
    // The first of these to return true has the frame, and the plan gets what is left. Phase time
    // runs on meanwhile: a 20 s chase on the way to water leaves 50 of the 70 s.
    if (Eat()) return Decided("eat");
    if (Unstick(*p)) return Decided("unstick");
    if (Family(*p, *gc)) return;  // it names its errand itself
    if (Hunt(*p, *gc)) return Decided("hunt");
    Decided("plan");
    switch (phase_) {
        case Phase::kToWater: {
            if (p->isOnWater) {
                ReleaseStick();
                Enter(Phase::kDrink);
                return;
            }
            SteerTowards({terrain_->lake().center.x, 0.0f, terrain_->lake().center.z}, 1.0f);
            // On the way: sprint, and hop and snap now and then like an eager animal.
            if (!held_ && PhaseTime() > 1.0f)
                Hold("doubleRun", FindButton({"DoubleRunButton", "RunButton", "DoubleRun"}));
            const double now = Time::timeAsDouble();
            if (now - lastAction_ > 4.0 && Grounded(*p)) {
                // The first turn is a jump, the second a bite, and so on. The count moves on at
                // every attempt but lastAction_ only on success, so a refused jump is followed by
                // a bite on the next frame.
                const bool bite = ++stride_ % 2 == 0;
                if (Press(bite ? "bite" : "jump",
                          bite ? FindButton({"AttackButton", "Attack"}) : FindButton({"JumpButton", "Jump"})))
                    lastAction_ = now;
            }
            if (PhaseTime() > kToWaterTimeout) Enter(Phase::kRun);
            return;
        }
        case Phase::kDrink: {
            Button* drink = hud ? hud->drinkButton.get() : nullptr;
            if (!held_) {
                // The hold is tried every frame from 0.3 s on, and the order of the tests means
                // that only a refusal after 3 s gives up on drinking.
                if (PhaseTime() > 0.3f && !Hold("drink", drink) && PhaseTime() > 3.0f) Enter(Phase::kRun);
            } else if (PhaseTime() > kDrinkHold + 0.3f) {
                Let(held_.get());
                // Back to dry land, away from the lake, for the run.
                const Vec3 away = math::Normalized(math::Flat(pos - terrain_->lake().center));
                // Along the line from the lake's centre through the animal: standing 30 units east
                // of the centre, it heads for a point 230 units east.
                runTarget_ = pos + away * 200.0f;
                Enter(Phase::kRun);
            }
            return;
        }
        case Phase::kRun: {
            // Zero stands for no target yet, which is the case when the drink was given up or
            // never reached.
            if (glm::length(runTarget_) < 1e-3f) runTarget_ = terrain_->spawnSites().front();
            SteerTowards(runTarget_, 1.0f);
            const float t = PhaseTime();
            Button* doubleRun = FindButton({"DoubleRunButton", "RunButton", "DoubleRun"});
            // The button is held from about 2 s to 6 s of the 14, so the run has a plain stretch
            // before and after the double run.
            if (t > 2.0f && t < 6.0f && !held_) Hold("doubleRun", doubleRun);
            if (t >= 6.0f && held_) Let(held_.get());
            if (Time::timeAsDouble() - lastAction_ > 2.5 && Grounded(*p)) {
                if (Press("jump", FindButton({"JumpButton", "Jump"}))) lastAction_ = Time::timeAsDouble();
            }
            if (t > kRunTime) Enter(Phase::kBite);
            return;
        }
        case Phase::kBite: {
            SteerTowards(terrain_->lava().center, 0.35f);
            if (Time::timeAsDouble() - lastAction_ > 1.2) {
                if (Press("bite", FindButton({"AttackButton", "Attack"}))) lastAction_ = Time::timeAsDouble();
            }
            if (PhaseTime() > kBiteTime) Enter(Phase::kToLava);
            return;
        }
        case Phase::kToLava: {
            SteerTowards(terrain_->lava().center, 1.0f);
            Button* doubleRun = FindButton({"DoubleRunButton", "RunButton", "DoubleRun"});
            if (!held_ && PhaseTime() > 1.0f) Hold("doubleRun", doubleRun);
            // Being on the lava is not enough: the animal goes on to within half the radius, so it
            // stands well inside and not at the edge. With a radius of 40 that means closer than
            // 20 units.
            if (terrain_->InLava(pos.x, pos.z) &&
                std::hypot(pos.x - terrain_->lava().center.x, pos.z - terrain_->lava().center.z) <
                    terrain_->lava().radius * 0.5f) {
                Let(held_.get());
                ReleaseStick();
                Enter(Phase::kOnLava);
            } else if (PhaseTime() > kToLavaTimeout) {
                Enter(Phase::kFly);
            }
            return;
        }
        case Phase::kOnLava: {
            if (PhaseTime() < kOnLavaTime) {
                ReleaseStick();
                return;
            }
            // Off the lava, back towards the middle of the world.
            SteerTowards(terrain_->spawnSites().front(), 1.0f);
            // It stands for 5 s, then walks for at least 2 s more, and the phase ends only once it
            // is off the lava, however long that takes.
            if (!terrain_->InLava(pos.x, pos.z) && PhaseTime() > kOnLavaTime + 2.0f) Enter(Phase::kFly);
            return;
        }
        case Phase::kFly: {
            if (!p->canHighFly) {
                Enter(Phase::kShop);
                return;
            }
            // Fly in a wide circle: keep running and turn gently.
            Steer({0.25f, 1.0f});
            Button* fly = FindButton({"FlyButton", "HighFlyButton"});
            const float t = PhaseTime();
            // flyPressed_ limits take-off to one successful press per phase, since the same button
            // also lands: from 14 × 0.7 = 9.8 s it is pressed for landing if the animal is flying
            // high.
            if (!flyPressed_ && t > 1.0f && p->state == PlayerState::kPlayerRunning) {
                if (Press("fly", fly)) flyPressed_ = true;
            }
            if (flyPressed_ && t > kFlyTime * 0.7f && p->isHighFlying) Press("land", fly);
            if (t > kFlyTime) {
                flyPressed_ = false;
                Enter(Phase::kShop);
            }
            return;
        }
        case Phase::kShop: Shop(); return;
        case Phase::kHunt: HuntForProgress(); return;
        default: return;
    }
}

void Autopilot::GoToVisit(ZrPlayer& p) {
    Vec3 at = p.transform().position(), toward = at + math::kForward;
    if (visit == "cave") {
        const WorldTerrain::Circle& c = terrain_->shelter();
        at = c.center + Vec3(-14.0f, 0.0f, 4.0f);
        toward = c.center + Vec3(20.0f, 0.0f, 0.0f);
    } else if (visit == "lava") {
        const WorldTerrain::Circle& c = terrain_->lava();
        // Inside the circle on its -z side, facing the centre: with a radius of 40, 18 units from
        // the middle.
        at = c.center + Vec3(0.0f, 0.0f, -c.radius * 0.45f);
        toward = c.center;
    } else if (visit == "lake") {
        const WorldTerrain::Circle& c = terrain_->lake();
        at = c.center + Vec3(0.0f, 0.0f, -c.radius * 0.7f);
        toward = c.center;
    } else {
        return;  // flying starts from where the opening ended
    }
    // Over the lake the bed lies below the water, so the higher of the two is used, and the half
    // unit keeps the animal from starting inside the surface.
    at.y = std::max(terrain_->Height(at.x, at.z), WorldTerrain::kWaterLevel) + 0.5f;
    p.transform().SetPosition(at);
    // Flattened because at.y has just been changed; the height difference would otherwise tilt the
    // animal.
    p.transform().SetForward(math::Flat(toward - at));
}

// Every death ends in a bar running empty; the first empty one names the cause.
void Autopilot::RecordDeath() {
    GameUI* hud = Hud();
    std::string cause = "unknown";
    if (hud) {
        auto empty = [](const Ref<ZrSlider>& s) { return s && s->CurrentValue() <= 0.0f; };
        // The order decides when several bars are empty: health and hunger both at zero is
        // recorded as "health". With no HUD or no empty bar the cause stays "unknown".
        if (empty(hud->healthSlider))
            cause = "health";
        else if (empty(hud->hungerSlider))
            cause = "hunger";
        else if (empty(hud->thirstSlider))
            cause = "thirst";
    }
    std::string by;
    GameController* gc = GameController::SharedController();
    if (cause == "health" && gc && gc->enemyGenerator && player_) {
        // Both the cutoff and the best so far: with attackers at 25 and 12 units the one at 12 is
        // named, and one at 30 or beyond never is.
        float nearest = 30.0f;
        for (Enemy* e : gc->enemyGenerator->GetProvokedEnemies()) {
            const float d = math::Distance(e->transform().position(), player_->transform().position());
            if (e->canAttack && d < nearest) {
                nearest = d;
                by = e->gameObject().name();
            }
        }
    }
    life_.deaths.push_back({Time::timeAsDouble(), cause, by});
}

void Autopilot::SampleVitals() {
    GameUI* hud = Hud();
    if (ZrSlider* health = hud ? hud->healthSlider.get() : nullptr) {
        // lastHealth_ starts at -1, so the first reading cannot pass for a wound; a rising bar
        // does not count either.
        if (lastHealth_ >= 0.0f && health->CurrentValue() < lastHealth_) lastHurt_ = Time::timeAsDouble();
        lastHealth_ = health->CurrentValue();
    }
    ZrSlider* hunger = hud ? hud->hungerSlider.get() : nullptr;
    if (!hunger) return;
    life_.lowestHunger = std::min(life_.lowestHunger, hunger->CurrentValue());
    const double now = Time::timeAsDouble();
    // Entry i belongs to minute i + 1. If sampling first starts at 130 s, this frame and the next
    // add the entries for minutes 1 and 2, both with the current value, and the third waits for
    // 180 s.
    if (now >= 60.0 * static_cast<double>(life_.hungerEachMinute.size() + 1))
        life_.hungerEachMinute.push_back(hunger->CurrentValue());
}

void Autopilot::AfterFrame() {
    ZrPlayer* p = player_.get();
    if (!p) return;
    SampleVitals();
    MeasureStuck(*p);
    Trace(*p);
    const Vec3 pos = p->transform().position();
    // Only ground distance is added, so jumping or climbing in flight does not lengthen it.
    if (hasLast_) distance_ += glm::length(math::Flat(pos - lastPosition_));
    lastPosition_ = pos;
    hasLast_ = true;
    const int state = static_cast<int>(p->state);
    // Only changes of state are tallied. Slowing from a run to a walk is not a new walk: idle,
    // walk, run, walk gives one walk and one run.
    if (state != lastState_) {
        if (p->state == PlayerState::kPlayerJumping) Count("jumps");
        if (p->state == PlayerState::kPlayerWalking && lastState_ != static_cast<int>(PlayerState::kPlayerRunning))
            Count("walks");
        if (p->state == PlayerState::kPlayerRunning) Count("runs");
        lastState_ = state;
    }
    // Counts the moment high flight begins, so a long flight is one and a press that never got the
    // animal into the air is none.
    if (p->isHighFlying && !wasHighFlying_) Count("flights");
    wasHighFlying_ = p->isHighFlying;
}

}  // namespace wk
