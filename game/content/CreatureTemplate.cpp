// CreatureTemplate: reading one species from its data table, with the checks that keep
// an impossible creature out of the world.
#include "game/content/CreatureTemplate.h"

#include <algorithm>
#include <string>

#include "engine/data/DataFile.h"
#include "game/core/ShapeData.h"

namespace wk {
namespace {

using data::Colour;
using data::NotNegative;
using data::Positive;

int NotNegativeInt(const DataTable& t, std::string_view key, int fallback) {
    const int v = t.GetInt(key, fallback);
    if (v < 0) {
        t.Error(key, "must not be negative");
        return fallback;
    }
    return v;
}

}  // namespace

CreatureTemplate CreatureRoster::ReadOne(const DataTable& t, std::string name) {
    CreatureTemplate c;
    c.name = std::move(name);
    c.displayName = t.GetString("displayName", c.name);

    c.shape = data::ReadShape(t.GetTable("body"));
    const DataTable body = t.GetTable("body");
    c.bodyPattern = data::ReadPattern(body);
    c.modelScale = Positive(t, "modelScale", c.modelScale);
    c.mass = Positive(t, "mass", c.mass);
    // Without a size of its own the box wraps the scaled body, legs included.
    const CreatureShape& sh = c.shape;
    const float standing = sh.plan == BodyPlan::Crawler ? sh.legLength * 0.5f + sh.bodyHeight : sh.legLength + sh.bodyHeight;
    const Vec3 wrapped = Vec3(std::max(sh.bodyWidth * 1.3f, 0.3f), std::max(standing, 0.3f),
                              std::max(sh.bodyLength + sh.headSize, 0.4f)) * c.modelScale;
    c.colliderSize = t.GetVec3("colliderSize", wrapped);
    if (c.colliderSize.x <= 0.0f || c.colliderSize.y <= 0.0f || c.colliderSize.z <= 0.0f) {
        t.Error("colliderSize", "every side must be above 0");
        c.colliderSize = Vec3(1.0f);
    }

    const std::string habitat = t.GetString("habitat", "land");
    if (habitat == "land") {
        c.type = Constants::EnemyType::kEnemyLand;
    } else if (habitat == "water") {
        c.type = Constants::EnemyType::kEnemyWater;
    } else {
        t.Error("habitat", "must be \"land\" or \"water\"");
    }
    const std::string role = t.GetString("role", "prey");
    if (role == "predator") {
        c.canAttack = true;
    } else if (role != "prey") {
        t.Error("role", "must be \"prey\" or \"predator\"");
    }
    if (t.Has("extra")) {
        const std::string extra = t.GetString("extra");
        if (auto e = TryParse<Constants::ExtraType>(extra); e && *e != Constants::ExtraType::kExtraCount)
            c.extra = *e;
        else
            t.Error("extra", "unknown extra role \"" + extra + "\"");
    }
    c.isSmall = t.GetBool("isSmall", c.isSmall);
    c.canFly = t.GetBool("canFly", c.canFly);
    c.canDrown = t.GetBool("canDrown", c.canDrown);
    c.onWaterOnly = t.GetBool("onWaterOnly", c.onWaterOnly);
    c.attackInAir = t.GetBool("attackInAir", c.attackInAir);
    c.canChangeModelPosOnDeath = t.GetBool("canChangeModelPosOnDeath", c.canChangeModelPosOnDeath);
    c.canChangeModelPosOnAttack = t.GetBool("canChangeModelPosOnAttack", c.canChangeModelPosOnAttack);
    if (c.onWaterOnly && c.type != Constants::EnemyType::kEnemyWater)
        t.Error("onWaterOnly", "a creature that lives in water only needs habitat = \"water\"");

    c.maxHealth = t.GetInt("maxHealth", c.maxHealth);
    if (c.maxHealth <= 0) {
        t.Error("maxHealth", "must be above 0");
        c.maxHealth = 80;
    }
    c.rewardValue = NotNegativeInt(t, "rewardValue", c.rewardValue);
    c.damageValue = NotNegativeInt(t, "damageValue", c.damageValue);
    c.speed = t.GetInt("speed", c.speed);
    if (c.speed <= 0) {
        t.Error("speed", "must be above 0: a creature that cannot move is stuck where it lands");
        c.speed = 400;
    }
    c.smallColliderMultiplier = t.GetInt("smallColliderMultiplier", c.smallColliderMultiplier);
    c.normalModelYPos = t.GetFloat("normalModelYPos", c.normalModelYPos);
    c.flyingModelYPos = t.GetFloat("flyingModelYPos", c.flyingModelYPos);
    c.deathModelYPos = t.GetFloat("deathModelYPos", c.deathModelYPos);
    c.attackModelYPos = t.GetFloat("attackModelYPos", c.attackModelYPos);
    c.placementYPosAdd = t.GetFloat("placementYPosAdd", c.placementYPosAdd);
    // A patrol turns within 10 m of its turn points, so a shorter one would turn every step.
    c.patrolDistance = NotNegative(t, "patrolDistance", c.patrolDistance);
    if (c.patrolDistance > 0.0f && c.patrolDistance <= 10.5f) {
        t.Error("patrolDistance", "must be 0 (no patrol) or above 10.5: the patrol turns within 10 m of each end");
        c.patrolDistance = 0.0f;
    }
    c.enableRagdoll = t.GetBool("enableRagdoll", c.enableRagdoll);
    c.ragdollEnableDelayMultiplier = NotNegative(t, "ragdollEnableDelayMultiplier", c.ragdollEnableDelayMultiplier);
    c.canBeEaten = t.GetBool("canBeEaten", c.canBeEaten);

    const DataTable anim = t.GetTable("animator");
    c.idleLength = Positive(anim, "idle", c.idleLength);
    c.runLength = Positive(anim, "run", c.runLength);
    c.attackLength = Positive(anim, "attack", c.attackLength);
    c.deathLength = Positive(anim, "death", c.deathLength);

    const DataTable sound = t.GetTable("sound");
    c.attackPitch = Positive(sound, "attackPitch", c.attackPitch);
    c.deathPitch = Positive(sound, "deathPitch", c.deathPitch);
    c.deathSound = sound.GetString("death", c.deathSound);
    if (c.deathSound != "Roar" && c.deathSound != "Howl" && c.deathSound != "Thud" && c.deathSound != "Chime" &&
        c.deathSound != "Splash") {
        sound.Error("death", "unknown sound \"" + c.deathSound + "\" (Roar, Howl, Thud, Chime or Splash)");
        c.deathSound = "Roar";
    }
    c.markerColor = Colour(t, "markerColor", c.markerColor);
    return c;
}

void CreatureRoster::Read(const DataTable& root) {
    species_.clear();
    for (const std::string& key : root.Keys()) {
        const DataTable t = root.GetTable(key);
        if (!t.IsPresent()) continue;
        species_.push_back(ReadOne(t, key));
    }
}

const CreatureTemplate* CreatureRoster::Find(std::string_view name) const {
    for (const CreatureTemplate& c : species_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace wk
