// CreatureTemplate: reading one species from its data table, with the checks that keep
// an impossible creature out of the world.
#include "game/content/CreatureTemplate.h"

#include <algorithm>
#include <string>

#include "engine/data/DataFile.h"
#include "game/core/ShapeData.h"

namespace wk {
namespace {

// Turns species tables into creature templates and keeps them in a list searched by name.
// CreatureRoster::Read lays each table over the file's defaults and hands it to ReadOne, which
// fills one template from top to bottom; the boss ladder calls ReadOne for its giants too. The
// small helpers here read a number, record an error if it is out of range and return it unchanged.
// ReadOne therefore gives back a template even for a faulty table, and the errors are what mark it
// as bad.
float Positive(const DataTable& t, std::string_view key) {
    const float v = t.RequireFloat(key);
    if (t.Has(key) && v <= 0.0f) t.Error(key, "must be above 0");
    return v;
}

// Zero passes here, unlike in Positive, because it can carry a meaning: a patrolDistance of 0 is a
// creature that doesn't patrol.
float NotNegative(const DataTable& t, std::string_view key) {
    const float v = t.RequireFloat(key);
    if (v < 0.0f) t.Error(key, "must not be negative");
    return v;
}

int NotNegativeInt(const DataTable& t, std::string_view key) {
    const int v = t.RequireInt(key);
    if (v < 0) t.Error(key, "must not be negative");
    return v;
}

// The reason in why is joined straight onto the message, so it brings its own colon and space, or
// is empty.
int AboveZero(const DataTable& t, std::string_view key, std::string_view why) {
    const int v = t.RequireInt(key);
    if (t.Has(key) && v <= 0) t.Error(key, "must be above 0" + std::string(why));
    return v;
}

}  // namespace

CreatureTemplate CreatureRoster::ReadOne(const DataTable& t, std::string name) {
    CreatureTemplate c;
    // The name is set first because displayName falls back to it.
    c.name = std::move(name);
    c.displayName = t.GetString("displayName", c.name);
    if (c.displayName.empty()) t.Error("displayName", "must not be empty");

    const DataTable body = t.GetTable("body");
    // The shape must be read before the collider, whose default size is worked out from it.
    c.shape = data::ReadShape(body);
    c.bodyPattern = data::ReadPattern(body);
    c.modelScale = Positive(t, "modelScale");
    c.mass = Positive(t, "mass");
    // Without a size of its own the box wraps the scaled body, legs included.
    const CreatureShape& sh = c.shape;
    // A crawler's legs count for half their length. With legs of 1 and a body height of 0.5 it
    // stands 1.0 high, where other body plans stand 1.5.
    const float standing =
        sh.plan == BodyPlan::Crawler ? sh.legLength * 0.5f + sh.bodyHeight : sh.legLength + sh.bodyHeight;
    // The minimum sizes apply before scaling: a body width of 0.2 gives 0.26, is raised to 0.3,
    // and at modelScale 2 becomes 0.6. At modelScale 0.5 the side ends at 0.15, below the minimum.
    const Vec3 wrapped = Vec3(std::max(sh.bodyWidth * 1.3f, 0.3f), std::max(standing, 0.3f),
                              std::max(sh.bodyLength + sh.headSize, 0.4f)) *
                         c.modelScale;
    c.colliderSize = t.GetVec3("colliderSize", wrapped);
    if (c.colliderSize.x <= 0.0f || c.colliderSize.y <= 0.0f || c.colliderSize.z <= 0.0f)
        t.Error("colliderSize", "every side must be above 0");

    // An empty habitat gets no message from this chain, and the type then keeps its starting
    // value.
    const std::string habitat = t.RequireString("habitat");
    if (habitat == "land") {
        c.type = Constants::EnemyType::kEnemyLand;
    } else if (habitat == "water") {
        c.type = Constants::EnemyType::kEnemyWater;
    } else if (!habitat.empty()) {
        t.Error("habitat", "must be \"land\" or \"water\"");
    }
    // Only "predator" changes anything; "prey" leaves canAttack at the value it starts with.
    const std::string role = t.RequireString("role");
    if (role == "predator") {
        c.canAttack = true;
    } else if (role != "prey" && !role.empty()) {
        t.Error("role", "must be \"prey\" or \"predator\"");
    }
    // A species without an extra role is an ordinary creature.
    if (t.Has("extra")) {
        const std::string extra = t.GetString("extra");
        // kExtraCount is refused even if the text parses to it, so it can't be given as a role.
        if (auto e = TryParse<Constants::ExtraType>(extra); e && *e != Constants::ExtraType::kExtraCount)
            c.extra = *e;
        else
            t.Error("extra", "unknown extra role \"" + extra + "\"");
    }
    c.isSmall = t.RequireBool("isSmall");
    c.canFly = t.RequireBool("canFly");
    c.canDrown = t.RequireBool("canDrown");
    c.onWaterOnly = t.RequireBool("onWaterOnly");
    c.attackInAir = t.RequireBool("attackInAir");
    c.canChangeModelPosOnDeath = t.RequireBool("canChangeModelPosOnDeath");
    c.canChangeModelPosOnAttack = t.RequireBool("canChangeModelPosOnAttack");
    // The rule runs one way only: a water creature need not be bound to water.
    if (c.onWaterOnly && c.type != Constants::EnemyType::kEnemyWater)
        t.Error("onWaterOnly", "a creature that lives in water only needs habitat = \"water\"");

    c.maxHealth = AboveZero(t, "maxHealth", "");
    c.rewardValue = NotNegativeInt(t, "rewardValue");
    c.damageValue = NotNegativeInt(t, "damageValue");
    c.speed = AboveZero(t, "speed", ": a creature that cannot move is stuck where it lands");
    c.smallColliderMultiplier = AboveZero(t, "smallColliderMultiplier", "");
    c.normalModelYPos = t.RequireFloat("normalModelYPos");
    c.flyingModelYPos = t.RequireFloat("flyingModelYPos");
    c.deathModelYPos = t.RequireFloat("deathModelYPos");
    c.attackModelYPos = t.RequireFloat("attackModelYPos");
    c.placementYPosAdd = t.RequireFloat("placementYPosAdd");
    // A patrol turns within 10 m of its turn points, so a shorter one would turn every step.
    c.patrolDistance = NotNegative(t, "patrolDistance");
    // 0 passes, 10.5 is refused and 11 is accepted.
    if (c.patrolDistance > 0.0f && c.patrolDistance <= 10.5f)
        t.Error("patrolDistance", "must be 0 (no patrol) or above 10.5: the patrol turns within 10 m of each end");
    c.enableRagdoll = t.RequireBool("enableRagdoll");
    c.ragdollEnableDelayMultiplier = NotNegative(t, "ragdollEnableDelayMultiplier");
    c.canBeEaten = t.RequireBool("canBeEaten");

    const DataTable anim = t.RequireTable("animator");
    c.idleLength = Positive(anim, "idle");
    c.runLength = Positive(anim, "run");
    c.attackLength = Positive(anim, "attack");
    c.deathLength = Positive(anim, "death");

    const DataTable sound = t.RequireTable("sound");
    c.attackPitch = Positive(sound, "attackPitch");
    c.deathSound = sound.RequireString("death");
    // Decides how deathPitch is treated below: a Howl must have one above 0, while a Thud that is
    // given one is an error.
    const bool pitched = c.deathSound == "Roar" || c.deathSound == "Howl" || c.deathSound == "Chime";
    if (!c.deathSound.empty() && !pitched && c.deathSound != "Thud" && c.deathSound != "Splash")
        sound.Error("death", "unknown sound \"" + c.deathSound + "\" (Roar, Howl, Thud, Chime or Splash)");
    // A thud and a splash have no pitch of their own.
    if (pitched)
        c.deathPitch = Positive(sound, "deathPitch");
    else if (sound.Has("deathPitch"))
        sound.Error("deathPitch", "a " + c.deathSound + " has no pitch");
    if (t.Require("markerColor")) c.markerColor = data::Colour(t, "markerColor", c.markerColor);
    return c;
}

void CreatureRoster::Read(const DataTable& root) {
    // Empties the old list first, so a second Read replaces it and pointers from an earlier Find
    // are no longer valid.
    species_.clear();
    const DataTable defaults = root.RequireTable(kDefaults);
    for (const std::string& key : root.Keys()) {
        if (key == kDefaults) continue;
        const DataTable t = root.GetTable(key);
        if (!t.IsPresent()) continue;
        // Inheriting comes before ReadOne, which looks only at the table it is given and knows
        // nothing of the defaults.
        species_.push_back(ReadOne(t.Inheriting(defaults), key));
    }
    if (species_.empty()) root.Error("", "the file names no species");
}

// Searches from the front for an exact match, so the first of two equal names wins, and returns
// null for an unknown one. The pointer goes into the vector, so a later Add or Read can leave it
// dangling; don't keep it across either.
const CreatureTemplate* CreatureRoster::Find(std::string_view name) const {
    for (const CreatureTemplate& c : species_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace wk
