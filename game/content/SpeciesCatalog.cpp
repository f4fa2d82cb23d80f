/*
 * Builds one record per skin from the player species file and answers lookups by skin. Read walks
 * the skins, hands each table that is present to ReadOne, then reports table names that match no
 * skin. GameData keeps the result, and the lookups go through GameData::Get, so the first of them
 * may trigger the load. Records are indexed by the skin's enum value.
 */
#include "game/content/SpeciesCatalog.h"

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"
#include "game/core/ShapeData.h"

namespace wk {
namespace {

// Problems are reported on the table and reading carries on, so the record comes back filled as
// far as possible.
SpeciesInfo ReadOne(const DataTable& t, ReskinGameType skin) {
    SpeciesInfo s;
    s.skin = skin;
    s.mainCharacterName = t.RequireString("mainCharacterName");
    s.appName = t.RequireString("appName");
    s.gameTitleMenu = t.RequireString("gameTitleMenu");
    s.sharingMessage = t.RequireString("sharingMessage");
    s.bonus2XTimeInMinutes = t.RequireInt("bonus2XTimeInMinutes");
    if (s.bonus2XTimeInMinutes < 0) t.Error("bonus2XTimeInMinutes", "must not be negative");
    s.newMagicYAddValue = t.GetFloat("newMagicYAddValue", s.newMagicYAddValue);
    s.extraLightIntensity = t.RequireFloat("extraLightIntensity");
    if (s.extraLightIntensity < 0.0f) t.Error("extraLightIntensity", "must not be negative");
    // Read as a signed number so a negative seed is caught before the cast, which would turn -1
    // into a huge unsigned value.
    const int seed = t.RequireInt("musicSeed");
    if (seed < 0)
        t.Error("musicSeed", "must not be negative");
    else
        s.musicSeed = static_cast<unsigned>(seed);
    s.musicTempo = t.RequireFloat("musicTempo");
    // The range check waits for the key to exist, so a missing tempo is not also called out of
    // range.
    if (t.Has("musicTempo") && (s.musicTempo < 30.0f || s.musicTempo > 300.0f))
        t.Error("musicTempo", "must be 30..300 beats per minute");
    s.modelScale = data::Positive(t, "modelScale", s.modelScale);
    s.colliderRadius = data::Positive(t, "colliderRadius", s.colliderRadius);
    s.colliderHeight = data::Positive(t, "colliderHeight", s.colliderHeight);
    // Unlike the PlayerTuning keys, these three may not be left to their defaults, so their
    // presence is demanded separately.
    for (const char* key : {"modelScale", "colliderRadius", "colliderHeight"}) t.Require(key);
    // Fills the PlayerTuning base in place; its keys sit in the same table as the ones above, not
    // in a subtable.
    s.PlayerTuning::Read(t);
    const DataTable body = t.RequireTable("body");
    s.shape = data::ReadShape(body);
    s.bodyPattern = data::ReadPattern(body);
    return s;
}

}  // namespace

SpeciesCatalog::Species SpeciesCatalog::Read(const DataTable& root) {
    Species out;
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        const auto i = static_cast<std::size_t>(skin);
        // Set before the table is looked at, so a species without one still carries its own skin
        // beside the default values.
        out[i].skin = skin;
        const DataTable t = root.RequireTable(NameOf(skin));
        if (!t.IsPresent()) continue;
        out[i] = ReadOne(t, skin);
    }
    // Catches a misspelt skin by its name; the loop above would just find the proper one missing.
    for (const std::string& key : root.Keys())
        if (!TryParse<ReskinGameType>(key)) root.Error(key, "is not a skin (Mossgrove, Emberfall, ...)");
    return out;
}

const SpeciesCatalog::Species& SpeciesCatalog::All() { return GameData::Get().playerSpecies; }

// A value past the end falls back to the first species, so the reference is always to a real
// record.
const SpeciesInfo& SpeciesCatalog::Get(ReskinGameType skin) {
    const auto i = static_cast<std::size_t>(skin);
    return i < All().size() ? All()[i] : All().front();
}

std::optional<ReskinGameType> SpeciesCatalog::SkinNamed(std::string_view name) {
    return TryParse<ReskinGameType>(name);
}

// Joins the skin's name and a fixed suffix, for example "Mossgrove/Player".
std::string SpeciesCatalog::TemplatePath(ReskinGameType skin) { return std::string(NameOf(skin)) + "/Player"; }

}  // namespace wk
