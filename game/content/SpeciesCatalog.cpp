#include "game/content/SpeciesCatalog.h"

#include <string>

#include "engine/data/DataFile.h"
#include "game/content/GameData.h"
#include "game/core/ShapeData.h"

namespace wk {
namespace {

SpeciesInfo ReadOne(const DataTable& t, ReskinGameType skin) {
    SpeciesInfo s;
    s.skin = skin;
    s.mainCharacterName = t.GetString("mainCharacterName");
    s.appName = t.GetString("appName");
    s.gameTitleMenu = t.GetString("gameTitleMenu");
    s.sharingMessage = t.GetString("sharingMessage");
    s.bonus2XTimeInMinutes = t.GetInt("bonus2XTimeInMinutes", s.bonus2XTimeInMinutes);
    s.newMagicYAddValue = t.GetFloat("newMagicYAddValue", s.newMagicYAddValue);
    s.extraLightIntensity = t.GetFloat("extraLightIntensity", s.extraLightIntensity);
    const int seed = t.GetInt("musicSeed", static_cast<int>(s.musicSeed));
    if (seed < 0) t.Error("musicSeed", "must not be negative");
    else s.musicSeed = static_cast<unsigned>(seed);
    s.musicTempo = t.GetFloat("musicTempo", s.musicTempo);
    if (s.musicTempo < 30.0f || s.musicTempo > 300.0f) {
        t.Error("musicTempo", "must be 30..300 beats per minute");
        s.musicTempo = 92.0f;
    }
    s.modelScale = data::Positive(t, "modelScale", s.modelScale);
    s.colliderRadius = data::Positive(t, "colliderRadius", s.colliderRadius);
    s.colliderHeight = data::Positive(t, "colliderHeight", s.colliderHeight);
    s.PlayerTuning::Read(t);
    const DataTable body = t.GetTable("body");
    if (!body.IsPresent()) t.Error("body", "every species needs a [<Skin>.body] table");
    s.shape = data::ReadShape(body);
    s.bodyPattern = data::ReadPattern(body);
    if (s.mainCharacterName.empty()) t.Error("mainCharacterName", "every species needs the name the HUD shows");
    return s;
}

}  // namespace

SpeciesCatalog::Species SpeciesCatalog::Read(const DataTable& root) {
    Species out;
    for (ReskinGameType skin : AllValues<ReskinGameType>()) {
        const auto i = static_cast<std::size_t>(skin);
        out[i].skin = skin;
        const DataTable t = root.GetTable(NameOf(skin));
        if (!t.IsPresent()) {
            root.Error(NameOf(skin), "the skin has no species table; it plays with the defaults");
            continue;
        }
        out[i] = ReadOne(t, skin);
    }
    for (const std::string& key : root.Keys())
        if (!TryParse<ReskinGameType>(key)) root.Error(key, "is not a skin (Mossgrove, Emberfall, ...)");
    return out;
}

const SpeciesCatalog::Species& SpeciesCatalog::All() { return GameData::Get().playerSpecies; }

const SpeciesInfo& SpeciesCatalog::Get(ReskinGameType skin) {
    const auto i = static_cast<std::size_t>(skin);
    return i < All().size() ? All()[i] : All().front();
}

std::optional<ReskinGameType> SpeciesCatalog::SkinNamed(std::string_view name) { return TryParse<ReskinGameType>(name); }

std::string SpeciesCatalog::TemplatePath(ReskinGameType skin) { return std::string(NameOf(skin)) + "/Player"; }

}  // namespace wk
