// CreatureTemplate: one species of the world's creatures as its data file gives it — the
// procedural body, its size, its habitat and role, and every tuning value the Enemy
// component takes from its template. One entry per species lives in
// data/creatures/species.toml; the creature templates "Creatures/<Name>" are built from
// these, and nothing else holds a copy of the numbers.
//
// CreatureRoster reads that file: every value is checked at load and a value that cannot
// make a working creature (negative health, a walker that cannot move, an unknown body
// plan) is refused with file:line: key.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/procgen/CreatureShape.h"
#include "game/core/Constants.h"

namespace wk {

class DataTable;

struct CreatureTemplate {
    std::string name;         // "Deer": the key in the file and the template path's last part
    std::string displayName;  // what the HUD calls it ("鹿")

    // Body.
    CreatureShape shape;
    float modelScale = 1.0f;
    int bodyPattern = pattern::kPlain;
    float mass = 60.0f;
    Vec3 colliderSize{1.0f, 1.0f, 1.6f};  // box over the feet, in metres after scaling

    // Habitat and role.
    Constants::EnemyType type = Constants::EnemyType::kEnemyLand;
    Constants::ExtraType extra = Constants::ExtraType::kExtraNone;
    bool canAttack = false;  // predator
    bool isSmall = false;
    bool canFly = false;
    bool canDrown = false;
    bool onWaterOnly = false;
    bool attackInAir = false;
    bool canChangeModelPosOnDeath = false;
    bool canChangeModelPosOnAttack = false;

    // Tuning.
    int maxHealth = 80;
    int rewardValue = 60;
    int damageValue = 0;
    int speed = 400;              // velocity = forward × speed × step time
    int smallColliderMultiplier = 1;
    float normalModelYPos = 0.0f;
    float flyingModelYPos = 1.0f;
    float deathModelYPos = 0.0f;
    float attackModelYPos = 0.0f;
    float placementYPosAdd = 0.0f;
    float patrolDistance = 0.0f;  // 0: stands still while idle
    bool enableRagdoll = false;
    float ragdollEnableDelayMultiplier = 1.0f;
    bool canBeEaten = true;

    // Animator state lengths (seconds): the bite period is the attack length.
    float idleLength = 2.0f;
    float runLength = 0.6f;
    float attackLength = 1.0f;
    float deathLength = 1.2f;

    // Sounds, rendered by the synth: a bite snap and a death cry at these pitches.
    float attackPitch = 1.0f;
    float deathPitch = 200.0f;
    std::string deathSound = "Roar";  // Roar, Howl, Thud, Chime or Splash

    // Mini-map marker colour.
    Vec4 markerColor{0.9f, 0.2f, 0.2f, 1.0f};

    std::string TemplatePath() const { return "Creatures/" + name; }
};

class CreatureRoster {
public:
    // Reads every species table of the file's root. Errors go to the table's file.
    void Read(const DataTable& root);

    const CreatureTemplate* Find(std::string_view name) const;
    const std::vector<CreatureTemplate>& All() const { return species_; }
    bool Empty() const { return species_.empty(); }
    void Add(CreatureTemplate t) { species_.push_back(std::move(t)); }

    static CreatureTemplate ReadOne(const DataTable& table, std::string name);

private:
    std::vector<CreatureTemplate> species_;
};

}  // namespace wk
