// Autopilot: a scripted player for headless runs. It plays through the same controls a
// person has — the menu's start button, the HUD joystick (dragged like a finger) and the
// HUD's action buttons — following a fixed plan: walk to the water and drink, run and
// double-run, jump, bite, step onto the lava and off again, and take to the sky when the
// species can fly high. On the way it hunts as a player would: it turns on a predator
// that chases it and bites it, and it runs down creatures it can see and bites them.
// When the animal gets nowhere for 2 s it jumps and turns aside. Everything it decides
// follows from game time and the world's state, so a run with the same seed plays out
// the same. It also keeps the tallies the runner reports.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "game/creatures/Enemy.h"
#include "game/player/ZrPlayer.h"  // Ref<ZrPlayer> needs the complete type in the inline accessors

namespace wk {

class Button;
class Enemy;
class Engine;
class GameController;
class GameUI;
class Joystick;
class Selectable;
class WorldTerrain;
class ZrPlayer;

class Autopilot {
public:
    enum class Phase { kMenu, kOpening, kToWater, kDrink, kRun, kBite, kToLava, kOnLava, kFly, kShop, kHunt, kDone };

    explicit Autopilot(Engine& engine);

    // After the opening, stand at this place ("cave", "lava", "lake") or take to the sky
    // ("fly"), for screenshots of it; empty plays the whole plan.
    std::string visit;
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Presses for the coming frame; call before Engine::Step.
    void BeforeFrame();
    // Measures the frame that ran; call after Engine::Step.
    void AfterFrame();

    Phase phase() const { return phase_; }
    static const char* PhaseName(Phase p);
    // Player actions seen (from the player's own events and state) and controls pressed.
    const std::map<std::string, int>& actions() const { return actions_; }
    const std::map<std::string, int>& presses() const { return presses_; }
    float distance() const { return distance_; }
    // The longest time the animal was steered ahead but got less than half a metre in 2 s.
    float longestStuckSeconds() const { return longestStuck_; }
    // The family's tallies: meals by kind, hunger refills, members joined, calls (and
    // their answers), the family's kills and deaths, whether the cub was born.
    struct FamilyTally {
        std::map<std::string, int> meals;
        int hungerRefills = 0;
        int membersJoined = 0;
        int familyCalls = 0;
        std::map<std::string, int> callAnswers;
        int familyKills = 0;
        int familyDeaths = 0;
        bool cubBorn = false;
        double firstJoinAt = -1.0;  // game seconds; -1 when nobody joined
        double firstCallAt = -1.0;
    };
    const FamilyTally& family() const { return family_; }
    // How the animal fared: each death with its game time and the bar that ran empty
    // ("health", "hunger", "thirst"), the hunger bar at the end of every minute, and
    // the lowest the hunger bar fell.
    struct Death {
        double at = 0.0;
        std::string cause;
        std::string by;  // for "health": the nearest provoked creature, if any
    };
    struct LifeTally {
        std::vector<Death> deaths;
        std::vector<float> hungerEachMinute;
        float lowestHunger = 1.0f;
    };
    const LifeTally& life() const { return life_; }
    bool sawPlayer() const { return static_cast<bool>(player_); }

private:
    void Enter(Phase p);
    void Count(const char* name) { ++actions_[name]; }
    bool Press(const char* control, Selectable* widget);
    bool Hold(const char* control, Selectable* widget);
    void Let(Selectable* widget);
    void Steer(const Vec2& stick);
    void SteerTowards(const Vec3& target, float speed);
    void ReleaseStick();
    void WatchPlayer(ZrPlayer& player);
    void GoToVisit(ZrPlayer& player);
    Button* FindButton(std::initializer_list<const char*> names, bool mustBeActive = true) const;
    GameUI* Hud() const;
    // Hunting: true while it steers this frame instead of the plan.
    bool Hunt(ZrPlayer& player, GameController& gc);
    Enemy* ChooseQuarry(const ZrPlayer& player, GameController& gc) const;
    // A creature it stopped chasing or could not hurt is left alone for a while, unless it
    // is biting the animal at close range.
    void LetGo(const Enemy& e, const char* why);
    bool LetGoOf(const Enemy& e) const;
    // The health bar fell within the last few seconds: something is biting the animal.
    bool BeingBitten() const;
    // Giants: which ones it fights, and the nearest provoked one it should run from.
    static bool CanTakeOn(const Enemy& e);
    static Enemy* GiantToAvoid(const ZrPlayer& player, GameController& gc, float range);
    // Getting unstuck: true while it steers this frame instead of the plan.
    bool Unstick(ZrPlayer& player);
    // Eating a kill: true while it waits for or holds the eat button.
    bool Eat();
    // The family's share of the play (AutopilotFamily.cpp): true while it steers this
    // frame — to food when hungry, to family it has not met, home with the mate; it also
    // calls the family when a predator is after the animal.
    bool Family(ZrPlayer& player, GameController& gc);
    // farAfield: also walks to mushrooms and distant bodies, not only a kill close by.
    bool Forage(ZrPlayer& player, bool farAfield);
    Behaviour* ChooseFood(const ZrPlayer& player, float hunger) const;
    bool Meet(ZrPlayer& player);
    bool GoHome(ZrPlayer& player);
    void CallFamily(ZrPlayer& player, GameController& gc);
    // Food or family it could not reach is left alone for a while.
    void GiveUp(const Behaviour& b);
    bool GaveUp(const Behaviour& b) const;
    void WatchFamily(ZrPlayer& player);
    void MeasureStuck(const ZrPlayer& player);
    // A line of what it is doing, when a trace is asked for (AutopilotTrace.cpp).
    void Trace(const ZrPlayer& player);
    void Decided(const char* why) { lastDecision_ = why; }
    float PhaseTime() const;

    // Progression (AutopilotProgression.cpp): the menu's upgrades and spell shop, hunting the
    // world's creatures and, once strong enough, the bosses, with spells in a boss fight;
    // the game-over panel's retry.
    void Shop();
    void HuntForProgress();
    bool RetryAfterGameOver();
    void CastInFight(const Vec3& target, float distance, bool boss);
    bool Tap(const char* control, const char* name);

    Engine& engine_;
    const WorldTerrain* terrain_ = nullptr;  // owned below
    std::unique_ptr<WorldTerrain> ownedTerrain_;
    Phase phase_ = Phase::kMenu;
    double phaseStart_ = 0.0;
    double lastAction_ = 0.0;
    int stickPointer_ = 7;
    bool stickDown_ = false;
    bool wiggle_ = false;
    Ref<Joystick> joystick_;
    Ref<ZrPlayer> player_;
    Ref<Selectable> held_;
    std::vector<ScopedConnection> connections_;
    std::map<std::string, int> actions_;
    std::map<std::string, int> presses_;
    Vec3 lastPosition_{0.0f};
    bool hasLast_ = false;
    float distance_ = 0.0f;
    int lastState_ = -1;
    bool wasHighFlying_ = false;
    bool flyPressed_ = false;
    int stride_ = 0;
    Vec3 runTarget_{0.0f};

    mutable std::map<std::string, Ref<Button>> buttons_;
    mutable Ref<GameUI> hud_;
    Ref<Button> retry_;  // the game-over panel's retry, once found
    double retrySearched_ = -10.0;
    Ref<Enemy> quarry_;
    double huntStart_ = 0.0;
    double lastHuntEnd_ = -100.0;
    double lastBite_ = 0.0;
    float stickAhead_ = 0.0f;  // forward stick of the last frame
    Vec3 stuckAnchor_{0.0f};
    float stuckTime_ = 0.0f;
    float longestStuck_ = 0.0f;
    double unstickUntil_ = -1.0;
    double mealWait_ = -1.0;   // after a kill: until when it waits for the eat button
    double eatUntil_ = -1.0;   // while holding the eat button
    double fleeUntil_ = -1.0;  // running from a fight it was losing
    Vec3 fleeFrom_{0.0f};
    float unstickTurn_ = 1.0f;
    double nextTrace_ = 0.0;
    const char* lastDecision_ = "";  // which part steered the last frame

    FamilyTally family_;
    LifeTally life_;
    void RecordDeath();
    void SampleVitals();
    std::vector<ScopedConnection> familyNews_;  // process-wide family events
    Ref<Behaviour> meeting_;                    // the member or parent it is walking up to
    double meetStart_ = 0.0;
    double meetAllowed_ = 0.0;                 // seconds to reach the one it walks up to
    std::map<std::uint64_t, double> givenUp_;  // ones it could not reach, until when
    double forageStart_ = 0.0;
    std::uint64_t forageFor_ = 0;
    float forageClosest_ = 0.0f;   // the nearest it came to the food of this errand
    double forageGainedAt_ = 0.0;  // when it last came nearer
    double lastCall_ = -100.0;
    double lastForage_ = -100.0;
    double homeStart_ = -1.0;
    double lastHomeTry_ = -1000.0;
    Ref<Behaviour> food_;
    Ref<Behaviour> home_;
    double nextFoodScan_ = 0.0;
    double nextMeetScan_ = 0.0;
    double nextBirthScan_ = 0.0;
    bool birthUnderWay_ = false;
    double errandsFrom_ = -1.0;

    // Progression.
    int shopStep_ = 0;
    double lastShop_ = -1e9;
    double lastTarget_ = 0.0;
    double lastCast_ = 0.0;
    Ref<Behaviour> target_;  // the creature being hunted
    bool targetIsBoss_ = false;
    bool fleeingGiant_ = false;
    float targetClosest_ = 0.0f;             // the nearest it has come to the target
    double targetGainedAt_ = 0.0;            // when it last came nearer
    std::map<std::uint64_t, double> letGo_;  // creatures it stopped chasing, until when
    // Whether its bites tell: the creature bitten, its health when last seen lower, and the
    // seconds spent in reach of it since.
    std::uint64_t harmFor_ = 0;
    int harmHealth_ = 0;
    float unharmedInReach_ = 0.0f;
    double lastHurt_ = -100.0;  // when the health bar last fell
    float lastHealth_ = -1.0f;
    double nearFoodSince_ = -1.0;
    double nextForagePastThreat_ = 0.0;  // standing at the food without being offered the meal
};

}  // namespace wk
