// SpeciesCatalog: the six player species, one per skin. Everything here is template data:
// the player templates, the skin's identity strings and the autopilot read it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/scenes/SpeciesInfo.h"

namespace wk {

class SpeciesCatalog {
public:
    static const SpeciesInfo& Get(ReskinGameType skin);
    static const std::array<SpeciesInfo, 6>& All();
    // The skin named exactly as the enumeration spells it ("Skyreach"); nothing when unknown.
    static std::optional<ReskinGameType> SkinNamed(std::string_view name);
    // "Mossgrove/Player".
    static std::string TemplatePath(ReskinGameType skin);
};

}  // namespace wk
