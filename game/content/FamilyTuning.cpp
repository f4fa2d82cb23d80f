// FamilyTuning: reading family/family.toml.
#include "game/content/FamilyTuning.h"

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {

namespace {

float Positive(const DataTable& t, const char* key, float fallback) {
    const float v = t.GetFloat(key, fallback);
    if (v > 0.0f) return v;
    t.Error(key, "must be above 0");
    return fallback;
}

int AtLeast(const DataTable& t, const char* key, int fallback, int least) {
    const int v = t.GetInt(key, fallback);
    if (v >= least) return v;
    t.Error(key, "is too small");
    return fallback;
}

}  // namespace

void FamilyTuning::Read(const DataTable& root, FamilyTuning& out) {
    const DataTable member = root.GetTable("member");
    out.memberSpeed = Positive(member, "speed", out.memberSpeed);
    out.memberHealth = AtLeast(member, "health", out.memberHealth, 1);
    out.biteBackSeconds = Positive(member, "biteBackSeconds", out.biteBackSeconds);
    out.placementDifference = Positive(member, "placementDifference", out.placementDifference);
    const DataTable player = root.GetTable("player");
    out.followStopRadius = Positive(player, "followStopRadius", out.followStopRadius);
    const DataTable food = root.GetTable("food");
    out.mushroomsPerForestEdge = AtLeast(food, "mushroomsPerForestEdge", out.mushroomsPerForestEdge, 0);
    out.mushroomsInCave = AtLeast(food, "mushroomsInCave", out.mushroomsInCave, 0);
    out.bonusMushrooms = AtLeast(food, "bonusMushrooms", out.bonusMushrooms, 0);
    out.regrowSeconds = Positive(food, "regrowSeconds", out.regrowSeconds);
    const DataTable cub = root.GetTable("cub");
    out.cubScale = Positive(cub, "scale", out.cubScale);
}

const FamilyTuning& FamilyTuning::Get() { return GameData::Get().family; }

}  // namespace wk
