// SpeciesCatalog: the six player species, one per skin, read from data/player/species.toml
// (through GameData, with every other shipped file). Everything here is template data: the
// player templates, the skin's identity strings and the autopilot read it, by reference.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/content/SpeciesInfo.h"

namespace wk {

class DataTable;

class SpeciesCatalog {
public:
    static constexpr const char* kFile = "player/species.toml";

    // One per skin, in the skins' order.
    using Species = std::array<SpeciesInfo, 6>;

    static const SpeciesInfo& Get(ReskinGameType skin);
    static const Species& All();
    // The skin named exactly as the enumeration spells it ("Skyreach"); nothing when unknown.
    static std::optional<ReskinGameType> SkinNamed(std::string_view name);
    // "Mossgrove/Player".
    static std::string TemplatePath(ReskinGameType skin);

    // Reads the species file's root: one table per skin. A missing skin or an unknown
    // table is an error against the file; a missing skin keeps the defaults.
    static Species Read(const DataTable& root);
};

}  // namespace wk
