// FamilyTuning: reading family/family.toml.
#include "game/content/FamilyTuning.h"

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"

namespace wk {

namespace {

// Returns the value even after refusing it, since the reported error is what fails the load. The
// Has test keeps an absent key from drawing the range error on top of RequireFloat's own report.
float Positive(const DataTable& t, const char* key) {
    const float v = t.RequireFloat(key);
    if (t.Has(key) && v <= 0.0f) t.Error(key, "must be above 0");
    return v;
}

// The bound is inclusive: with least 1 a health of 0 is refused, with least 0 a count of 0 passes.
int AtLeast(const DataTable& t, const char* key, int least) {
    const int v = t.RequireInt(key);
    if (t.Has(key) && v < least) t.Error(key, "must be at least " + std::to_string(least));
    return v;
}

}  // namespace

// Writes straight into the caller's record and returns no verdict: errors gather on the file, and
// GameData::Load collects them after this reader has run.
void FamilyTuning::Read(const DataTable& root, FamilyTuning& out) {
    const DataTable member = root.RequireTable("member");
    out.memberSpeed = Positive(member, "speed");
    out.memberHealth = AtLeast(member, "health", 1);
    out.biteBackSeconds = Positive(member, "biteBackSeconds");
    out.placementDifference = Positive(member, "placementDifference");
    const DataTable newcomer = root.RequireTable("newcomer");
    out.newcomerWalkSpeed = Positive(newcomer, "walkSpeed");
    const DataTable player = root.RequireTable("player");
    out.followStopRadius = Positive(player, "followStopRadius");
    const DataTable food = root.RequireTable("food");
    out.mushroomsPerForestEdge = AtLeast(food, "mushroomsPerForestEdge", 0);
    out.mushroomsInCave = AtLeast(food, "mushroomsInCave", 0);
    out.bonusMushrooms = AtLeast(food, "bonusMushrooms", 0);
    out.regrowSeconds = Positive(food, "regrowSeconds");
    out.mushroomPoints = AtLeast(food, "mushroomPoints", 0);
    const DataTable cub = root.RequireTable("cub");
    out.cubScale = Positive(cub, "scale");
}

// The reference points into GameData's static state, and the first call may load the content.
const FamilyTuning& FamilyTuning::Get() { return GameData::Get().family; }

}  // namespace wk
