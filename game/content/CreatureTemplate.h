// CreatureTemplate: one species of the world's creatures as its data file gives it — the
// procedural body, its size, its habitat and role, and every tuning value the Enemy
// component takes from its template. One entry per species lives in
// data/creatures/species.toml; the creature templates "Creatures/<Name>" are built from
// these, and nothing else holds a copy of the numbers.
//
// CreatureRoster reads that file: every value is checked at load and a value that cannot
// make a working creature (negative health, a walker that cannot move, an unknown body
// plan) is refused with file:line: key. Every key is required; the values most species
// share stand once in the file's [defaults] table, which each species inherits. The
// body's sizes a species leaves out are its body plan's (CreatureShape's presets).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/procgen/CreatureShape.h"
#include "game/content/EnemyTuning.h"
#include "game/core/Constants.h"

namespace wk {

class DataTable;

struct CreatureTemplate : EnemyTuning {
    std::string name;         // "Deer": the key in the file and the template path's last part
    std::string displayName;  // what the HUD calls it ("鹿")

    // Body.
    CreatureShape shape;
    float modelScale{};
    int bodyPattern = pattern::kPlain;
    float mass{};
    Vec3 colliderSize{};  // box over the feet, in metres after scaling

    // Life in the world (besides the Enemy's own tuning).
    float patrolDistance{};  // 0: stands still while idle
    bool canBeEaten{};

    // Animator state lengths (seconds): the bite period is the attack length.
    float idleLength{};
    float runLength{};
    float attackLength{};
    float deathLength{};

    // Sounds, rendered by the synth: a bite snap and a death cry at these pitches.
    float attackPitch{};
    float deathPitch{};      // Roar, Howl and Chime only
    std::string deathSound;  // Roar, Howl, Thud, Chime or Splash

    // Mini-map marker colour.
    Vec4 markerColor{};

    std::string TemplatePath() const { return "Creatures/" + name; }
};

class CreatureRoster {
public:
    // Reads every species table of `root`, each inheriting from its [defaults] table
    // (the one key that is no species). Errors go to the table's file.
    void Read(const DataTable& root);
    static constexpr const char* kDefaults = "defaults";

    const CreatureTemplate* Find(std::string_view name) const;
    const std::vector<CreatureTemplate>& All() const { return species_; }
    bool Empty() const { return species_.empty(); }
    void Add(CreatureTemplate t) { species_.push_back(std::move(t)); }

    // One species; `table` is expected to inherit from its file's defaults already.
    static CreatureTemplate ReadOne(const DataTable& table, std::string name);

private:
    std::vector<CreatureTemplate> species_;
};

}  // namespace wk
