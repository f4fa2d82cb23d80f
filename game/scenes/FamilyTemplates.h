// FamilyTemplates: the templates of the family and of the food in the world, one set per
// species of the SpeciesCatalog — "<skin>/FamilyMember" (a member of the player's kind:
// body, collider, FamilyMember), "<skin>/MeetingMember" (the same, sitting until met, with
// FamilyInteraction and its notice volume), "<skin>/Parent", "<skin>/Cub" (a small one of
// the kind) — and "Food/Mushroom" (food to eat or carry) and "Food/BonusMushroom".
#pragma once

#include <string>

#include "game/core/GameEnums.h"

namespace wk {

class FamilyTemplates {
public:
    static constexpr const char* kMushroom = "Food/Mushroom";
    static constexpr const char* kBonusMushroom = "Food/BonusMushroom";
    static constexpr float kNoticeRadius = 8.0f;

    static std::string MemberPath(ReskinGameType skin);
    static std::string MeetingMemberPath(ReskinGameType skin);
    static std::string ParentPath(ReskinGameType skin);
    static std::string CubPath(ReskinGameType skin);

    // Registers every template (again, if they were cleared).
    static void Register();
};

}  // namespace wk
