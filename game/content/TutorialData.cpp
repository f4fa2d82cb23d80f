// TutorialData: reading the hint table and the names it may use.
#include "game/content/TutorialData.h"

#include <algorithm>

#include "engine/data/DataFile.h"
#include "game/core/Controller.h"

namespace wk {

const std::vector<std::string_view>& TutorialHints::CheckNames() {
    static const std::vector<std::string_view> kNames = {
        // HUD: controls, bars and the buttons that show when they can be used.
        "Joystick",
        "Vitals",
        "AttackButton",
        "JumpButton",
        "DoubleRunButton",
        "EatButton",
        "DrinkButton",
        "PickUpButton",
        "DropButton",
        "CallButton",
        "FlyButton",
        // The bars' warnings.
        "HungerWarning",
        "ThirstWarning",
        "HealthWarning",
        // Spells, one button each.
        "InvincibilityButton",
        "IceBallButton",
        "FireballButton",
        "LighteningButton",
        "HealthButton",
        "PoisonButton",
        "PlasmaButton",
        "SuperButton",
        // Menu pages.
        "page_upgrades",
        "page_points",
        "page_crafting",
        "page_map",
        "BattleItems",
        "CharacterEditor",
        // Sight cues in the world.
        "FirstCreature",
        "FirstFamilyMember",
        "FirstBoss",
        "FirstChest",
        "FirstArenaWave",
    };
    return kNames;
}

bool TutorialHints::IsCheckName(std::string_view name) {
    const auto& names = CheckNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

TutorialHints TutorialHints::Read(DataFile& file) {
    TutorialHints hints;
    const DataTable& root = file.Root();
    for (const std::string& key : root.Keys()) {
        const std::size_t errorsBefore = file.Errors().size();
        const std::string value = root.GetString(key);
        if (file.Errors().size() > errorsBefore) continue;  // not text: already reported
        if (!IsCheckName(key)) {
            root.Error(key, "no object of the game carries a hint check under this name");
            continue;
        }
        if (value.empty()) {
            root.Error(key, "the hint text is missing");
            continue;
        }
        Controller::RegisterContentKey(key);  // shown hints are stored under their names
        hints.rows.push_back({key, value});
    }
    return hints;
}

}  // namespace wk
