// BattleItems: the grid's buttons, the unlock rule and the locked-level popup.
#include "game/ui/BattleItems.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/content/Strings.h"
#include "game/ui/BattleButton.h"
#include "game/session/BattlesController.h"
#include "game/ui/MenuUI.h"

namespace wk {

const std::string& BattleItems::LockedText() { return Strings::Get("arena.Locked"); }

// The buttons are made once, on the first enable with an empty grid; later enables only reread the
// stars. The locks are set after either path, because a rating earned since the last visit may
// have opened another level.
void BattleItems::OnEnable() {
    GameObject* grid = buttonsParentTransform.get();
    if (!grid) return;
    Transform* parent = &grid->transform();
    if (parent->childCount() == 0) {
        CreateButtons();
    } else {
        for (Transform* child : parent->children())
            if (auto* b = child->gameObject().GetComponent<BattleButton>()) b->UpdateStars();
    }
    // One level past the best is open: with a best of 3, level 4 can be started and level 5 is
    // greyed. With no ratings the best is 0 and only level 1 is open.
    const int open = GetMaximumUnlockedLevel() + 1;
    for (Transform* child : parent->children())
        if (auto* b = child->gameObject().GetComponent<BattleButton>()) b->ShowLocked(b->LevelNumber() > open);
}

// Uses the grid without a test, since OnEnable returns early when it is missing.
void BattleItems::CreateButtons() {
    Transform* parent = &buttonsParentTransform->transform();
    // The grid stays empty on this path, so the next enable tries again.
    if (!Resources::HasTemplate(battleButtonPrefab)) {
        Log::Error(Str() << "BattleItems: no level button template at '" << battleButtonPrefab
                         << "'; register it before the menu shows");
        return;
    }
    for (int level = 1; level <= kLevelCount; ++level) {
        GameObject* o = Resources::Instantiate(battleButtonPrefab);
        if (!o) return;
        const Vec3 scale = o->transform().localScale();
        o->transform().SetParent(parent, false);
        // Puts the template's own local scale back after the parent change, so the button keeps
        // the size it was designed with.
        o->transform().SetLocalScale(scale);
        if (auto* rect = o->GetComponent<RectTransform>()) {
            // Levels count from 1 but cells from 0. If columns were 5, level 7 would give i = 6,
            // so column 1 of row 1. columns must not be zero, as it divides here.
            const int i = level - 1;
            rect->Place(Vec2{0.0f}, cellSize,
                        Vec2{static_cast<float>(i % columns) * (cellSize.x + spacing.x),
                             static_cast<float>(i / columns) * (cellSize.y + spacing.y)});
        }
        // The click handler holds a Ref instead of a bare this, so a press after the panel is
        // destroyed does nothing.
        if (auto* b = o->GetComponent<BattleButton>())
            b->Init(level, [ref = Ref<BattleItems>(this)](int n) {
                if (BattleItems* items = ref.get()) items->OnClickBattleButton(n);
            });
    }
}

// A level needs at least two stars to count; one star does not open the next. The highest such
// level wins even with gaps below it, so two stars on level 5 open level 6 whatever level 3 has.
// Ratings are read through the grid's buttons, so the result is 0 until they exist.
int BattleItems::GetMaximumUnlockedLevel() const {
    int best = 0;
    if (GameObject* grid = buttonsParentTransform.get()) {
        for (Transform* child : grid->transform().children()) {
            auto* b = child->gameObject().GetComponent<BattleButton>();
            if (b && BattleButton::GetStars(b->LevelNumber()) > 1) best = std::max(best, b->LevelNumber());
        }
    }
    return best;
}

void BattleItems::OnStartNextLevelPressed() {
    // Once the last level has its two stars, the next number would lie past the grid, so the last
    // level is started again.
    OnClickBattleButton(std::min(GetMaximumUnlockedLevel() + 1, kLevelCount));
}

void BattleItems::OnClickBattleButton(int levelNumber) {
    // The rule is checked again at the press because ShowLocked only changes a colour and a locked
    // button still receives clicks.
    if (GetMaximumUnlockedLevel() + 1 >= levelNumber) {
        if (auto* battles = engine().FindObjectOfType<BattlesController>()) {
            battles->Init(levelNumber);
        } else {
            Log::Error("BattleItems: the scene has no BattlesController; the arena cannot start");
        }
        return;
    }
    if (MenuUI* menu = menuUI.get()) {
        menu->ShowPopup(
            LockedText(),
            [ref = Ref<MenuUI>(menu)] {
                if (MenuUI* m = ref.get()) m->HidePopup();
            },
            true);
    }
}

}  // namespace wk
