// HelperPlan: where the friendly characters of each world stand, as content (data/world/
// helpers.toml, one table per skin): the nymphs with what they hand over and their guards,
// the wizards and the wise objects with their tips. Read once; the helpers builder places
// what the running skin's table lists.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "game/core/GameEnums.h"

namespace wk {

class CreatureRoster;
class DataTable;
class StringTable;

struct NymphPlacement {
    PickUpType gives = PickUpType::kPoints;
    int type = 0;                     // PotionType or KeyType by `gives`; unused for points
    int points = 0;                   // for a points nymph
    Vec2 at{0.0f};                    // metres east (x) and north (z) of the world's centre
    float facing = 0.0f;              // degrees round from north
    std::vector<std::string> guards;  // creature roster species standing around her
};

struct WizardPlacement {
    Vec2 at{0.0f};
    float facing = 0.0f;
};

struct WiseObjectPlacement {
    Vec2 at{0.0f};
    std::vector<std::string> tips;  // string keys ("helpers.TipEat"), shown in turn
    float disappearSeconds = 5.0f;
    float reappearSeconds = 120.0f;
};

struct HelperPlan {
    std::vector<NymphPlacement> nymphs;
    std::vector<WizardPlacement> wizards;
    std::vector<WiseObjectPlacement> wiseObjects;
};

struct HelperPlans {
    static constexpr const char* kFile = "world/helpers.toml";
    // The open world's ground spans this far from its centre each way; the outer rim is
    // the boundary wall, so a helper stands inside kWorldHalfExtent - kRim.
    static constexpr float kWorldHalfExtent = 512.0f;
    static constexpr float kRim = 16.0f;

    std::array<HelperPlan, 6> perSkin{};
    const HelperPlan& For(ReskinGameType skin) const;

    // Every key is required. An unknown skin table or kind of helper, an unknown potion or
    // key, a guard that is no roster species, a tip key the string table lacks, a
    // position off the terrain, points or times of 0 or less are errors of the file; the
    // entry is left out. A skin without a table is an error too.
    static HelperPlans Read(const DataTable& root, const CreatureRoster* roster = nullptr,
                            const StringTable* strings = nullptr);
};

}  // namespace wk
