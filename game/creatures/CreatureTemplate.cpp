// CreatureTemplate: reading one species from its data table, with the checks that keep
// an impossible creature out of the world.
#include "game/creatures/CreatureTemplate.h"

#include <algorithm>
#include <string>

#include "engine/data/DataFile.h"

namespace wk {
namespace {

// Builds the list of species from a data table: CreatureRoster::Read walks the root's keys, and
// ReadOne fills one template per table, taking the body from ReadShape and ReadPattern. The small
// readers receive the default already in the struct; for a bad value they report through the
// table's Error and return that default, so a mistake still yields a complete template. Order
// matters where one value feeds another: the plan's preset comes before the sizes, and the shape
// and modelScale before the collider box.
Vec4 Colour(const DataTable& t, std::string_view key, Vec4 fallback) {
    const Vec3 c = t.GetVec3(key, Vec3(fallback));
    // One bad part rejects the whole colour: {0.2, 1.5, 0.1} returns the fallback, not a clamped
    // mix.
    for (int i = 0; i < 3; ++i)
        if (c[i] < 0.0f || c[i] > 1.0f) {
            t.Error(key, "colour parts are 0..1");
            return fallback;
        }
    // The table gives three parts, so an accepted colour is opaque, while a rejected one keeps the
    // fallback's own alpha.
    return Vec4(c, 1.0f);
}

// Zero is refused too; used for sizes, scale, mass, clip lengths and pitches.
float Positive(const DataTable& t, std::string_view key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v <= 0.0f) {
        t.Error(key, "must be above 0");
        return fallback;
    }
    return v;
}

// Unlike Positive this lets zero through, so a part such as a horn or tail can be given no length.
float NotNegative(const DataTable& t, std::string_view key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v < 0.0f) {
        t.Error(key, "must not be negative");
        return fallback;
    }
    return v;
}

// The whole-number form, used for reward and damage, where zero is a valid choice.
int NotNegativeInt(const DataTable& t, std::string_view key, int fallback) {
    const int v = t.GetInt(key, fallback);
    if (v < 0) {
        t.Error(key, "must not be negative");
        return fallback;
    }
    return v;
}

// The body: a plan's preset, then every size and colour the table names.
CreatureShape ReadShape(const DataTable& t) {
    // A body without a plan is a quadruped. An unknown plan is reported and keeps the default
    // shape, and the sizes below are still read onto it.
    const std::string plan = t.GetString("plan", "Quadruped");
    CreatureShape s;
    if (plan == "Quadruped") {
        s = CreatureShape::Quadruped();
    } else if (plan == "Flier") {
        s = CreatureShape::Flier();
    } else if (plan == "Swimmer") {
        s = CreatureShape::Swimmer();
    } else if (plan == "Crawler") {
        // The crawler preset needs its leg count up front, with 8 when the table names none.
        s = CreatureShape::Crawler(t.GetInt("legCount", 8));
    } else {
        t.Error("plan", "unknown body plan \"" + plan + "\" (Quadruped, Flier, Swimmer or Crawler)");
    }
    // Each fallback is the preset's own value, so a table needs to name only what differs from its
    // plan.
    s.bodyLength = Positive(t, "bodyLength", s.bodyLength);
    s.bodyHeight = Positive(t, "bodyHeight", s.bodyHeight);
    s.bodyWidth = Positive(t, "bodyWidth", s.bodyWidth);
    s.neckLength = NotNegative(t, "neckLength", s.neckLength);
    // Read without a check, so an angle may be negative.
    s.neckAngle = t.GetFloat("neckAngle", s.neckAngle);
    s.headSize = Positive(t, "headSize", s.headSize);
    s.snoutLength = NotNegative(t, "snoutLength", s.snoutLength);
    s.jawSize = NotNegative(t, "jawSize", s.jawSize);
    s.legCount = t.GetInt("legCount", s.legCount);
    // Odd counts and counts above 8 are refused. The replacement is 4 whatever the plan, so a
    // flier given 3 legs ends up with 4.
    if (s.legCount != 0 && s.legCount != 2 && s.legCount != 4 && s.legCount != 6 && s.legCount != 8) {
        t.Error("legCount", "must be 0, 2, 4, 6 or 8");
        s.legCount = 4;
    }
    s.legLength = NotNegative(t, "legLength", s.legLength);
    s.legThickness = NotNegative(t, "legThickness", s.legThickness);
    s.tailLength = NotNegative(t, "tailLength", s.tailLength);
    s.tailThickness = NotNegative(t, "tailThickness", s.tailThickness);
    s.earSize = NotNegative(t, "earSize", s.earSize);
    s.hornLength = NotNegative(t, "hornLength", s.hornLength);
    s.wingSpan = NotNegative(t, "wingSpan", s.wingSpan);
    s.stingerLength = NotNegative(t, "stingerLength", s.stingerLength);
    s.antennaLength = NotNegative(t, "antennaLength", s.antennaLength);
    s.finSize = NotNegative(t, "finSize", s.finSize);
    s.bodyColor = Colour(t, "bodyColor", s.bodyColor);
    s.bellyColor = Colour(t, "bellyColor", s.bellyColor);
    s.accentColor = Colour(t, "accentColor", s.accentColor);
    s.hornColor = Colour(t, "hornColor", s.hornColor);
    s.eyeColor = Colour(t, "eyeColor", s.eyeColor);
    return s;
}

// Names are matched exactly, including case; an unknown one is reported and drawn as plain.
int ReadPattern(const DataTable& t) {
    const std::string p = t.GetString("pattern", "plain");
    if (p == "plain") return pattern::kPlain;
    if (p == "stripes") return pattern::kStripes;
    if (p == "spots") return pattern::kSpots;
    if (p == "marks") return pattern::kMarks;
    if (p == "patches") return pattern::kPatches;
    t.Error("pattern", "unknown pattern \"" + p + "\" (plain, stripes, spots, marks or patches)");
    return pattern::kPlain;
}

}  // namespace

// The table's key becomes the name that Find looks up. It is stored before displayName is read,
// because it serves as that field's fallback.
CreatureTemplate CreatureRoster::ReadOne(const DataTable& t, std::string name) {
    CreatureTemplate c;
    c.name = std::move(name);
    c.displayName = t.GetString("displayName", c.name);

    c.shape = ReadShape(t.GetTable("body"));
    const DataTable body = t.GetTable("body");
    c.bodyPattern = ReadPattern(body);
    c.modelScale = Positive(t, "modelScale", c.modelScale);
    c.mass = Positive(t, "mass", c.mass);
    // Without a size of its own the box wraps the scaled body, legs included.
    const CreatureShape& sh = c.shape;
    // A crawler's legs count for half their length: with legs of 0.4 and a body of 0.3 it stands
    // 0.5 high, where another plan would give 0.7.
    const float standing = sh.plan == BodyPlan::Crawler ? sh.legLength * 0.5f + sh.bodyHeight : sh.legLength + sh.bodyHeight;
    // The minimum sides apply before scaling, so at a modelScale of 0.5 the lowest box is 0.15
    // high. A body width of 0.5 gives 0.65 before scaling.
    const Vec3 wrapped = Vec3(std::max(sh.bodyWidth * 1.3f, 0.3f), std::max(standing, 0.3f),
                              std::max(sh.bodyLength + sh.headSize, 0.4f)) * c.modelScale;
    // A size named in the table is used as it stands and is not multiplied by modelScale.
    c.colliderSize = t.GetVec3("colliderSize", wrapped);
    // One bad side replaces the whole box with a cube of side 1, not with the wrapped size.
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
        // The type keeps the struct's default after this report.
        t.Error("habitat", "must be \"land\" or \"water\"");
    }
    // Only "predator" changes canAttack; "prey" and unknown roles leave the default.
    const std::string role = t.GetString("role", "prey");
    if (role == "predator") {
        c.canAttack = true;
    } else if (role != "prey") {
        t.Error("role", "must be \"prey\" or \"predator\"");
    }
    if (t.Has("extra")) {
        const std::string extra = t.GetString("extra");
        // kExtraCount is refused even if the name parses, because it is not a role a species may
        // take.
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
    // Enemy::PlaceOnGround refuses terrain to creatures with onWaterOnly, so the flag does not fit
    // a land habitat. The mismatch is reported and both values stay as read.
    if (c.onWaterOnly && c.type != Constants::EnemyType::kEnemyWater)
        t.Error("onWaterOnly", "a creature that lives in water only needs habitat = \"water\"");

    c.maxHealth = t.GetInt("maxHealth", c.maxHealth);
    // The field already holds the bad value here, so the replacement is written out and is not the
    // struct's default. The same goes for speed below.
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
    // These heights are offsets that may be negative, so they are read unchecked.
    c.normalModelYPos = t.GetFloat("normalModelYPos", c.normalModelYPos);
    c.flyingModelYPos = t.GetFloat("flyingModelYPos", c.flyingModelYPos);
    c.deathModelYPos = t.GetFloat("deathModelYPos", c.deathModelYPos);
    c.attackModelYPos = t.GetFloat("attackModelYPos", c.attackModelYPos);
    c.placementYPosAdd = t.GetFloat("placementYPosAdd", c.placementYPosAdd);
    c.patrolDistance = NotNegative(t, "patrolDistance", c.patrolDistance);
    c.enableRagdoll = t.GetBool("enableRagdoll", c.enableRagdoll);
    c.ragdollEnableDelayMultiplier = NotNegative(t, "ragdollEnableDelayMultiplier", c.ragdollEnableDelayMultiplier);
    c.canBeEaten = t.GetBool("canBeEaten", c.canBeEaten);

    // Clip lengths sit in a table of their own and must be above 0.
    const DataTable anim = t.GetTable("animator");
    c.idleLength = Positive(anim, "idle", c.idleLength);
    c.runLength = Positive(anim, "run", c.runLength);
    c.attackLength = Positive(anim, "attack", c.attackLength);
    c.deathLength = Positive(anim, "death", c.deathLength);

    const DataTable sound = t.GetTable("sound");
    c.attackPitch = Positive(sound, "attackPitch", c.attackPitch);
    c.deathPitch = Positive(sound, "deathPitch", c.deathPitch);
    c.deathSound = sound.GetString("death", c.deathSound);
    // The comparison is exact, so "roar" is refused and becomes "Roar". A new sound has to be
    // added both to this test and to the message.
    if (c.deathSound != "Roar" && c.deathSound != "Howl" && c.deathSound != "Thud" && c.deathSound != "Chime" &&
        c.deathSound != "Splash") {
        sound.Error("death", "unknown sound \"" + c.deathSound + "\" (Roar, Howl, Thud, Chime or Splash)");
        c.deathSound = "Roar";
    }
    c.markerColor = Colour(t, "markerColor", c.markerColor);
    return c;
}

// Replaces the whole roster, which invalidates pointers handed out earlier by Find.
void CreatureRoster::Read(const DataTable& root) {
    species_.clear();
    for (const std::string& key : root.Keys()) {
        const DataTable t = root.GetTable(key);
        // A key that holds no table is skipped without a report.
        if (!t.IsPresent()) continue;
        species_.push_back(ReadOne(t, key));
    }
}

// Searches in order for an exact name. The pointer leads into species_ and holds until the next
// Read; null means there is no such species.
const CreatureTemplate* CreatureRoster::Find(std::string_view name) const {
    for (const CreatureTemplate& c : species_)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace wk
