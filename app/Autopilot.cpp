// Autopilot: the scripted player's plan and its tallies.
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UISystem.h"
#include "game/creatures/Enemy.h"
#include "game/creatures/EnemyGenerator.h"
#include "game/player/ZrPlayer.h"
#include "game/scenes/GamePlayScene.h"
#include "game/scenes/WorldTerrain.h"
#include "game/session/GameController.h"
#include "engine/ui/ProgressBar.h"
#include "game/player/ZrSlider.h"
#include "game/ui/GameUI.h"

namespace wk {
namespace {

using PlayerState = Constants::PlayerState;

// How long each step of the plan may take before the pilot gives up on it and moves on
// (a lake it can't reach, a button that never shows).
constexpr float kToWaterTimeout = 70.0f;
// The drink phase lets go at this plus 0.3 s of phase time, 2.8 s in all. The 0.3 s is the wait
// before the button is first tried, so a hold that starts late is shorter than 2.5 s.
constexpr float kDrinkHold = 2.5f;
constexpr float kRunTime = 14.0f;
constexpr float kBiteTime = 5.0f;
constexpr float kToLavaTimeout = 70.0f;
constexpr float kOnLavaTime = 5.0f;
constexpr float kFlyTime = 14.0f;

// Hunting: what it chases, how long it keeps at one creature, when it bites.
constexpr float kSightRange = 90.0f;
// A provoked attacker nearer than this takes precedence over other quarry, however close the other
// quarry is.
constexpr float kThreatRange = 14.0f;
// Upper limit for one hunt, counted from the moment the quarry is chosen. It also ends fights with
// provoked attackers, which the gain check lets go on.
constexpr float kHuntTimeout = 20.0f;
constexpr float kGainTime = 8.0f;      // a chase that has not closed in by then is given up
constexpr float kHuntRest = 4.0f;     // between hunts the plan goes on
constexpr float kBiteReach = 5.5f;    // the bite's radius, measured from the body's centre
constexpr double kBiteEvery = 0.45;
constexpr float kThirstyBelow = 0.3f; // a thirsty animal drinks before it hunts
constexpr int kBigQuarryHealth = 150; // bigger predators it fights only when they attack
constexpr float kFleeBelow = 0.3f;    // health fraction at which it runs from a fight
constexpr float kFleeTime = 12.0f;

// Names the HUD builder gives its controls.
constexpr const char* kStartNames[] = {"StartOfflineButton", "StartOfflineGameButton", "OfflineStartButton"};
constexpr const char* kOfflineNames[] = {"OfflineButton", "OfflineGameButton"};

// The jump presses are gated on this, so the pilot does not ask for a hop while the animal is in
// another state, such as jumping or attacking.
bool Grounded(const ZrPlayer& p) {
    return p.state == PlayerState::kPlayerIdle || p.state == PlayerState::kPlayerWalking ||
           p.state == PlayerState::kPlayerRunning;
}

}  // namespace

// The pilot builds a terrain of its own from the world seed and asks it where the lake, lava and
// spawn sites are. The seed must therefore be set before the pilot is constructed, or its targets
// would not match the world being played. terrain_ just borrows the pointer that ownedTerrain_
// owns.
Autopilot::Autopilot(Engine& engine) : engine_(engine) {
    ownedTerrain_ = std::make_unique<WorldTerrain>(GamePlayScene::worldSeed);
    terrain_ = ownedTerrain_.get();
}

// Defaulted here, where WorldTerrain is a complete type, because the unique_ptr needs that to
// delete it.
Autopilot::~Autopilot() = default;

// These strings end up as the "phase" value of the run's JSON report, so renaming one changes the
// output.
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

// The subtraction is done in double and narrowed afterwards, so short phase times stay precise
// even late in a long run.
float Autopilot::PhaseTime() const { return static_cast<float>(Time::timeAsDouble() - phaseStart_); }

void Autopilot::Enter(Phase p) {
    Let(held_.get());
    phase_ = p;
    phaseStart_ = Time::timeAsDouble();
    lastAction_ = phaseStart_;
}

// The world holds thousands of objects (the creature pool among them), so a control
// found once is remembered by its name; a search runs again only when it is gone.
Button* Autopilot::FindButton(std::initializer_list<const char*> names, bool mustBeActive) const {
    // Names are tried in the order given and the first usable control wins. A remembered control
    // that is hidden is passed over without a new search, and the next name gets its turn. The
    // result is null when no name yields a control, which Press and Hold accept.
    for (const char* name : names) {
        if (auto it = buttons_.find(name); it != buttons_.end()) {
            if (Button* b = it->second.get()) {
                if (!mustBeActive || b->gameObject().activeInHierarchy()) return b;
                continue;
            }
        }
        for (const auto& o : engine_.objects()) {
            if (!o->IsAlive() || o->name() != name) continue;
            if (auto* b = o->GetComponent<Button>()) {
                // Remembered before the activity check, so a control that is hidden now is found
                // by name later without walking the objects again.
                buttons_[name] = b;
                if (mustBeActive && !o->activeInHierarchy()) continue;
                return b;
            }
        }
    }
    return nullptr;
}

// The HUD is looked up again on each call until one exists, so callers must be ready for null
// early in the run.
GameUI* Autopilot::Hud() const {
    if (!hud_) hud_ = engine_.FindObjectOfType<GameUI>();
    return hud_.get();
}

// A tap. The tally rises only when the widget could take the click, and callers use the result to
// decide whether to restart their timers, so a refused press is tried again on a later frame.
bool Autopilot::Press(const char* control, Selectable* widget) {
    if (!widget || !widget->IsInteractable()) return false;
    widget->Click();
    ++presses_[control];
    return true;
}

// Presses a widget and leaves it down until Let is called. One widget at most is held at a time,
// and held_ remembers which.
bool Autopilot::Hold(const char* control, Selectable* widget) {
    if (!widget || !widget->IsInteractable()) return false;
    // The earlier hold is dropped only once the new widget has proved interactable, so a failed
    // Hold leaves the earlier one down.
    Let(held_.get());
    widget->Press();
    held_ = widget;
    ++presses_[control];
    return true;
}

// Accepts null, so callers can pass held_ without checking it. The release is sent only if the
// widget still counts as pressed, but held_ is cleared either way, which frees the pilot to hold
// something else.
void Autopilot::Let(Selectable* widget) {
    if (!widget) return;
    if (widget->isPressed()) widget->Release(true);
    if (held_.get() == widget) held_.reset();
}

// Drives the joystick with x as turn and y as ahead, both from -1 to 1. It uses a pointer where it
// can and the keyboard axes where another widget covers the stick. stickAhead_ is kept for
// MeasureStuck, which needs to know whether the animal was meant to be moving.
void Autopilot::Steer(const Vec2& stick) {
    Joystick* j = joystick_.get();
    if (!j) return;
    stickAhead_ = stick.y;
    auto* ui = engine_.GetSystem<UISystem>();
    // A finger never holds perfectly still: the tiny tremor keeps the stick reporting.
    wiggle_ = !wiggle_;
    const Vec2 v = stick * (wiggle_ ? 1.0f : 0.995f);
    // Stick y points ahead while pointer y grows downwards, hence the flipped sign. With a radius
    // of 100 pixels, a stick of {0.25, 1} puts the finger 25 pixels right of the centre and 100
    // above it.
    const Vec2 at = j->center() + Vec2{v.x, -v.y} * j->radiusPixels();
    // The covering check matters only for putting the finger down. Once it is down, the drag goes
    // on even if a widget later appears over the centre.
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
        j->SetKeyboardAxes(v);
    }
}

// Undoes both ways of steering. Zeroing stickAhead_ first also tells MeasureStuck that standing
// still is now intended.
void Autopilot::ReleaseStick() {
    stickAhead_ = 0.0f;
    Joystick* j = joystick_.get();
    if (!j) return;
    if (stickDown_) {
        if (auto* ui = engine_.GetSystem<UISystem>()) ui->PointerUp(stickPointer_, j->center());
        stickDown_ = false;
    }
    // The axes are written only when they are not already at rest, so calling this on each idle
    // frame does not keep feeding the joystick.
    if (glm::length(j->keyboardAxes()) > 1e-6f) j->SetKeyboardAxes(Vec2{0.0f});
}

// Turns a world position into a stick position relative to where the animal faces. Height is
// ignored throughout. Within 0.5 units of the target, or with no usable horizontal heading, the
// stick is let go, since an angle would mean nothing there.
void Autopilot::SteerTowards(const Vec3& target, float speed) {
    ZrPlayer* p = player_.get();
    if (!p) return;
    const Vec3 forward = math::Flat(p->transform().forward());
    const Vec3 to = math::Flat(target - p->transform().position());
    if (glm::length(to) < 0.5f || glm::length(forward) < 1e-4f) {
        ReleaseStick();
        return;
    }
    const float angle = math::SignedAngle(forward, to, math::kUp);
    // Turning is proportional up to 25 degrees and full beyond that: 10 degrees off gives 0.4, and
    // 60 degrees gives 1. The small corrections near zero keep the animal from swinging around its
    // course.
    const float turn = std::clamp(angle / 25.0f, -1.0f, 1.0f);
    // Sharp turns slow to a walk, as a player would.
    const float ahead = std::abs(angle) > 70.0f ? 0.3f : speed;
    Steer({turn, ahead});
}

// Binds the tallies to this animal's events. The previous connections are cleared first, so a
// replaced player does not leave a second set of counters running.
void Autopilot::WatchPlayer(ZrPlayer& player) {
    player_ = &player;
    connections_.clear();
    connections_.emplace_back(player.onAttack.Subscribe([this] { Count("bites"); }));
    connections_.emplace_back(player.onStartDrink.Subscribe([this](bool) {
        // The event alone is not enough: a drink counts only while the animal stands in water.
        // Hunt relies on this tally to tell whether the first drink has happened.
        if (player_ && player_->isOnWater) Count("drinks");
    }));
    connections_.emplace_back(player.onStartFeetBurn.Subscribe([this] { Count("lavaSteps"); }));
    connections_.emplace_back(player.onHighSpeedStart.Subscribe([this] { Count("doubleRuns"); }));
    connections_.emplace_back(player.onStartHighFly.Subscribe([this] { Count("flyRequests"); }));
    connections_.emplace_back(player.onDeath.Subscribe([this](int) { Count("deaths"); }));
    // Without this, the gap between the old animal's last position and the new one's would be
    // added to the distance travelled.
    hasLast_ = false;
}

// Runs before the engine steps, so the input it feeds is there for that frame. After the menu and
// the opening, the frame goes to the first taker in a fixed order: eating, getting unstuck,
// hunting, then the plan's current phase. A taker that returns true keeps the later ones from
// steering against it.
void Autopilot::BeforeFrame() {
    GameController* gc = GameController::SharedController();
    if (!gc) return;
    if (!joystick_) joystick_ = gc->joystick.get();
    if (!player_ && gc->player) WatchPlayer(*gc->player.get());
    ZrPlayer* p = player_.get();
    GameUI* hud = Hud();
    const bool alive = p && p->state != PlayerState::kPlayerDead;
    // Comes before the alive check below, because a dead animal would otherwise end the frame
    // before a retry could be made.
    if (RetryAfterGameOver()) return;

    switch (phase_) {
        case Phase::kMenu: {
            // The menu is polled once a second, which also spaces the presses while one panel
            // gives way to the next.
            if (Time::timeAsDouble() - lastAction_ < 1.0) return;
            lastAction_ = Time::timeAsDouble();
            // The start button is looked for first. Only when none is showing is the offline
            // button pressed, and the phase stays at menu so that a later poll can find the start
            // button.
            if (Button* start = FindButton({kStartNames[0], kStartNames[1], kStartNames[2]})) {
                Press("play", start);
                Enter(Phase::kOpening);
            } else if (Button* offline = FindButton({kOfflineNames[0], kOfflineNames[1]})) {
                Press("offlineMenu", offline);
            }
            return;
        }
        case Phase::kOpening:
            // Both conditions are needed: the camera's opening turn must be over and the session
            // must accept input. Until then nothing is pressed or steered.
            if (p && p->isCameraRotationComplete && gc->CanInteract()) {
                if (visit.empty()) {
                    Enter(Phase::kToWater);
                } else {
                    GoToVisit(*p);
                    Enter(visit == "fly" ? Phase::kFly : Phase::kDone);
                }
            }
            return;
        default:
            break;
    }
    // A dead or absent animal leaves nothing held down. Past this point p is not null, which the
    // calls below depend on.
    if (!alive) {
        ReleaseStick();
        Let(held_.get());
        return;
    }
    const Vec3 pos = p->transform().position();
    if (Eat()) return;
    if (Unstick(*p)) return;
    if (Hunt(*p, *gc)) return;
    switch (phase_) {
        case Phase::kToWater: {
            // Being in the water ends the trip, wherever along the shore that happens. The lake's
            // centre is just the direction to head in.
            if (p->isOnWater) {
                ReleaseStick();
                Enter(Phase::kDrink);
                return;
            }
            SteerTowards({terrain_->lake().center.x, 0.0f, terrain_->lake().center.z}, 1.0f);
            // On the way: sprint, and hop and snap now and then like an eager animal.
            if (!held_ && PhaseTime() > 1.0f) Hold("doubleRun", FindButton({"DoubleRunButton", "RunButton", "DoubleRun"}));
            const double now = Time::timeAsDouble();
            if (now - lastAction_ > 4.0 && Grounded(*p)) {
                // stride_ advances on each attempt, so even values bite and odd ones jump. If one
                // of the two is refused, the next frame tries the other, since lastAction_ moves
                // only on success.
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
                // After 0.3 s the hold is attempted on every frame. If the button is still missing
                // or not interactable after 3 s, the plan moves on without a drink.
                if (PhaseTime() > 0.3f && !Hold("drink", drink) && PhaseTime() > 3.0f) Enter(Phase::kRun);
            } else if (PhaseTime() > kDrinkHold + 0.3f) {
                Let(held_.get());
                // Back to dry land, away from the lake, for the run.
                const Vec3 away = math::Normalized(math::Flat(pos - terrain_->lake().center));
                // The target lies far enough out that the animal does not reach it and stop during
                // the run.
                runTarget_ = pos + away * 200.0f;
                Enter(Phase::kRun);
            }
            return;
        }
        case Phase::kRun: {
            // A zero target means the drink phase did not set one, as after a timeout on the way
            // to the water. The first spawn site then stands in, so spawnSites() must not be
            // empty.
            if (glm::length(runTarget_) < 1e-3f) runTarget_ = terrain_->spawnSites().front();
            SteerTowards(runTarget_, 1.0f);
            const float t = PhaseTime();
            Button* doubleRun = FindButton({"DoubleRunButton", "RunButton", "DoubleRun"});
            if (t > 2.0f && t < 6.0f && !held_) Hold("doubleRun", doubleRun);
            // The dash is held from 2 s to 6 s of the phase and let go here, so the run shows both
            // speeds.
            if (t >= 6.0f && held_) Let(held_.get());
            if (Time::timeAsDouble() - lastAction_ > 2.5 && Grounded(*p)) {
                if (Press("jump", FindButton({"JumpButton", "Jump"}))) lastAction_ = Time::timeAsDouble();
            }
            if (t > kRunTime) Enter(Phase::kBite);
            return;
        }
        case Phase::kBite: {
            // Already heads for the lava, but slowly, so the next phase starts from a shorter
            // distance.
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
            // Being in the lava is not enough: the animal goes on until it is within half the
            // radius of the centre. With a radius of 20 it stops less than 10 units from the
            // middle, so it stands well inside.
            if (terrain_->InLava(pos.x, pos.z) && std::hypot(pos.x - terrain_->lava().center.x,
                                                             pos.z - terrain_->lava().center.z) < terrain_->lava().radius * 0.5f) {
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
            // The phase lasts at least 7 s, and longer if the animal needs more time to get out.
            // Flying does not start while it is still on the lava.
            if (!terrain_->InLava(pos.x, pos.z) && PhaseTime() > kOnLavaTime + 2.0f) Enter(Phase::kFly);
            return;
        }
        case Phase::kFly: {
            // An animal that cannot fly skips straight to the shop. This is asked on each frame,
            // so losing the ability midway ends the phase as well.
            if (!p->canHighFly) {
                Enter(Phase::kShop);
                return;
            }
            // Fly in a wide circle: keep running and turn gently.
            Steer({0.25f, 1.0f});
            Button* fly = FindButton({"FlyButton", "HighFlyButton"});
            const float t = PhaseTime();
            // The press waits until the animal is actually running, and flyPressed_ keeps it from
            // being repeated. The flag is cleared at the end of the phase, so a later flight can
            // press again.
            if (!flyPressed_ && t > 1.0f && p->state == PlayerState::kPlayerRunning) {
                if (Press("fly", fly)) flyPressed_ = true;
            }
            // Landing uses the same button as taking off. It is considered after 9.8 s of the
            // phase, 0.7 of 14, and only if the animal is in the air.
            if (flyPressed_ && t > kFlyTime * 0.7f && p->isHighFlying) Press("land", fly);
            if (t > kFlyTime) {
                flyPressed_ = false;
                Enter(Phase::kShop);
            }
            return;
        }
        case Phase::kShop: Shop(); return;
        case Phase::kHunt: HuntForProgress(); return;
        default:
            return;
    }
}

// Sets the animal down at the place named by visit and turns it towards the sight. The opening
// must be over, because BeforeFrame calls this once, just before leaving that phase.
void Autopilot::GoToVisit(ZrPlayer& p) {
    Vec3 at = p.transform().position(), toward = at + math::kForward;
    if (visit == "cave") {
        const WorldTerrain::Circle& c = terrain_->shelter();
        at = c.center + Vec3(-14.0f, 0.0f, 4.0f);
        toward = c.center + Vec3(20.0f, 0.0f, 0.0f);
    } else if (visit == "lava") {
        const WorldTerrain::Circle& c = terrain_->lava();
        at = c.center + Vec3(0.0f, 0.0f, -c.radius * 0.45f);
        toward = c.center;
    } else if (visit == "lake") {
        const WorldTerrain::Circle& c = terrain_->lake();
        at = c.center + Vec3(0.0f, 0.0f, -c.radius * 0.7f);
        toward = c.center;
    } else {
        return;  // flying starts from where the opening ended
    }
    // The higher of ground and water level is used, plus half a unit. Over a lake bed 3 units
    // below the water, the animal therefore starts 0.5 above the surface, not on the bottom.
    at.y = std::max(terrain_->Height(at.x, at.z), WorldTerrain::kWaterLevel) + 0.5f;
    p.transform().SetPosition(at);
    p.transform().SetForward(math::Flat(toward - at));
}

// One pass finds the nearest provoked attacker within 14 units and the nearest visible quarry
// within 90. Each match shrinks its own limit, so a later creature must be nearer to replace it.
// An attacker wins over the other kind: one at 13 units is chosen over prey at 3.
Enemy* Autopilot::ChooseQuarry(const ZrPlayer& player, GameController& gc) const {
    EnemyGenerator* generator = gc.enemyGenerator.get();
    if (!generator) return nullptr;
    const Vec3 pos = player.transform().position();
    Enemy* threat = nullptr;
    Enemy* seen = nullptr;
    float threatDistance = kThreatRange, seenDistance = kSightRange;
    for (const Ref<Enemy>& r : generator->enemyList) {
        Enemy* e = r.get();
        // Dead creatures, free pool entries and inactive objects stay in the list, so they have to
        // be filtered out here.
        if (!e || e->IsDead() || e->IsFree() || !e->gameObject().activeInHierarchy()) continue;
        const float d = glm::length(math::Flat(e->transform().position() - pos));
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
    // One call runs a single frame of the hunt: close the old one if it is over, flee if the fight
    // is going badly, pick a new quarry, then chase and bite. It returns true when it has steered,
    // and the phase's own step is then skipped.
    const double now = Time::timeAsDouble();
    Enemy* q = quarry_.get();
    // Example: 9 s into a chase, prey 16 units away is given up, while prey at 14 units is
    // followed until the 20 s limit. A provoked attacker is exempt, since it keeps coming by
    // itself.
    const bool outrun = q && now - huntStart_ > kGainTime &&
                        glm::length(math::Flat(q->transform().position() - p.transform().position())) > 15.0f &&
                        !(q->canAttack && q->IsProvoked());
    if (q && (q->IsDead() || !q->gameObject().activeInHierarchy() || now - huntStart_ > kHuntTimeout || outrun)) {
        if (q->IsDead()) {
            Count("kills");
            // Opens a window of 0.6 s in which Eat, from the next frame on, stands still and looks
            // for the eat button.
            mealWait_ = now + 0.6;
        } else {
            Count(now - huntStart_ > kHuntTimeout || outrun ? "huntsTimedOut" : "huntsLost");
        }
        quarry_.reset();
        q = nullptr;
        lastHuntEnd_ = now;
        // The dash may still be held from the chase. Letting go frees held_ for the eat button or
        // for the plan's next hold.
        Let(held_.get());
    }
    GameUI* hud = Hud();
    const bool thirsty = hud && hud->thirstSlider && hud->thirstSlider->CurrentValue() < kThirstyBelow;
    // Losing a fight: run for it, away from the creature, and hunt again later.
    ZrSlider* health = hud ? hud->healthSlider.get() : nullptr;
    // A fraction of the bar's own maximum: with a maximum of 200, the animal is weak below 60.
    const bool weak = health && health->CurrentValue() < kFleeBelow * health->maxValue;
    // The first half keeps a flight going for its 12 s, even with no quarry and health restored.
    // The second half starts one, and it guarantees that q is set where its position is read
    // below.
    if (now < fleeUntil_ || (weak && q && q->canAttack && !q->IsDead())) {
        if (now >= fleeUntil_) {
            fleeUntil_ = now + kFleeTime;
            // The position is noted once, because the quarry is dropped on the next line. The
            // whole flight leads away from this fixed point.
            fleeFrom_ = q->transform().position();
            quarry_.reset();
            lastHuntEnd_ = now;
            Count("retreats");
        }
        const Vec3 pos = p.transform().position();
        // Recomputed from the current position on each frame, so the target stays 50 units ahead
        // and SteerTowards does not stop the animal for having arrived.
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
        // A provoked attacker skips all of these conditions. Other quarry waits until a first
        // drink has been counted and 4 s have passed since the last hunt ended.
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

// Three stages driven by two timestamps. mealWait_ is the deadline for finding the button after a
// kill, and eatUntil_ is when the hold may end. It returns true while the animal must stand still.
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
    // Outside the window after a kill there is nothing to do. With mealWait_ at -1 this is the
    // usual way out.
    if (now >= mealWait_) return false;
    ReleaseStick();
    if (eat && eat->gameObject().activeInHierarchy() && Hold("eat", eat)) {
        // Held for as long as the ring needs to fill, plus 0.2 s of margin: a fill rate of 0.5 per
        // second would give 2.2 s. Clearing mealWait_ on the next line keeps the same kill from
        // starting a second meal.
        eatUntil_ = now + 1.0 / GameUI::kEatFillPerSecond + 0.2;
        mealWait_ = -1.0;
    }
    return true;
}

// Acts on the stuck time that MeasureStuck gathered after earlier frames. Once begun, the detour
// keeps control of the stick for 1.2 s, so neither the hunt nor the plan can turn the animal back
// into the obstacle.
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
    // The count starts afresh, and the detour itself is measured too. If the animal does not budge
    // during its 1.2 s, another 0.8 s of steering ahead brings the next detour, to the other side.
    stuckTime_ = 0.0f;
    stuckAnchor_ = p.transform().position();
    Count("unsticks");
    Steer({unstickTurn_, 0.8f});
    return true;
}

// Adds up the time the animal was steered ahead without getting 0.5 units from an anchor point.
// Measuring from a fixed anchor, not from frame to frame, lets slow but real progress reset the
// clock while jitter on the spot does not.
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
    // Stalls that end before 2 s are left out of the reported maximum.
    if (stuckTime_ >= 2.0f) longestStuck_ = std::max(longestStuck_, stuckTime_);
}

// Runs after the engine has stepped and reads what came of the frame: the stuck clock, the
// distance covered and the state changes worth a tally.
void Autopilot::AfterFrame() {
    ZrPlayer* p = player_.get();
    if (!p) return;
    MeasureStuck(*p);
    const Vec3 pos = p->transform().position();
    // The first frame with a new animal just records a position. Distance is horizontal, so
    // jumping and falling add nothing.
    if (hasLast_) distance_ += glm::length(math::Flat(pos - lastPosition_));
    lastPosition_ = pos;
    hasLast_ = true;
    const int state = static_cast<int>(p->state);
    // Tallies rise on entering a state, not on each frame spent in it.
    if (state != lastState_) {
        if (p->state == PlayerState::kPlayerJumping) Count("jumps");
        // Slowing down from a run is not a new walk. Going idle, walking and then running gives
        // one walk and one run, and dropping back to walking adds none.
        if (p->state == PlayerState::kPlayerWalking && lastState_ != static_cast<int>(PlayerState::kPlayerRunning))
            Count("walks");
        if (p->state == PlayerState::kPlayerRunning) Count("runs");
        lastState_ = state;
    }
    // Counts the moment of taking off, which is kept apart from the flyRequests tally, as a
    // request need not lead to a flight.
    if (p->isHighFlying && !wasHighFlying_) Count("flights");
    wasHighFlying_ = p->isHighFlying;
}

}  // namespace wk
