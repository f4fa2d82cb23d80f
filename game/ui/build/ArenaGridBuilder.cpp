// The arena submenu's level grid: twelve level buttons with three stars each, built by
// the grid itself from the level button template the first time it shows.
#include "game/ui/build/ScreenBuilders.h"

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/ui/BattleButton.h"
#include "game/ui/BattleItems.h"
#include "game/ui/MenuUI.h"

namespace wk {

using namespace uikit;

namespace {

// The same key registers the builder and tells BattleItems which template to use, so both sides
// must keep using this constant.
constexpr const char* kBattleButtonTemplate = "UI/BattleButton";
// Sets the button's size, the strip's size and the cell size given to BattleItems, which keeps the
// three in step.
constexpr Vec2 kCell{104.0f, 64.0f};

// Builds one parentless level button to serve as the template. It gets no press handler and shows
// level "1" as its starting text.
GameObject* BuildBattleButton(Engine& engine) {
    UiKit kit(engine);
    Button* b = kit.MakeButton("BattleButton", nullptr, "", kTopLeft, kCell, Vec2{0.0f}, kOrange);
    GameObject* o = &b->gameObject();
    auto* level = o->AddComponent<BattleButton>();
    level->levelText =
        kit.Label("LevelText", o, "1", 28.0f, kWhite, kTopCenter, Vec2{kCell.x, 36.0f}, Vec2{0.0f, 2.0f});
    level->levelText->bold = true;
    for (int i = 0; i < BattleButton::kMaxStars; ++i) {
        // Centres the row for three stars: i = 0, 1, 2 gives x = -24, 0, 24. At 16 wide they stand
        // 8 apart. Another star count would need a different middle index than 1.
        const Vec2 at{static_cast<float>(i - 1) * 24.0f, -8.0f};
        Image* empty = kit.Panel("EmptyStar" + std::to_string(i), o, kBottomCenter, Vec2{16.0f}, at,
                                 Vec4{0.0f, 0.0f, 0.0f, 0.35f}, 8.0f);
        Image* filled = kit.Panel("FilledStar" + std::to_string(i), o, kBottomCenter, Vec2{16.0f}, at, kGold, 8.0f);
        // Stars must not take the press, or a tap on one would miss the button beneath.
        empty->SetRaycastTarget(false);
        filled->SetRaycastTarget(false);
        // The filled star shares the empty one's place and starts hidden, so a new button shows no
        // stars earned.
        filled->gameObject().SetActive(false);
        level->stars.push_back({&empty->gameObject(), &filled->gameObject()});
    }
    return o;
}

}  // namespace

void BuildArenaGrid(MenuBuildContext& ctx, GameObject* battleItems) {
    // Registered before the grid component is added, so the key already resolves when BattleItems
    // asks for a button.
    Resources::RegisterTemplate(kBattleButtonTemplate, &BuildBattleButton);
    Image* grid =
        ctx.kit.Panel("ArenaGrid", battleItems, kTopCenter, Vec2{700.0f, 160.0f}, Vec2{0.0f, 64.0f}, kPanel, 18.0f);
    grid->SetRaycastTarget(false);
    // Room for six columns and two rows with a gap of 8: 6 * 112 = 672 by 2 * 72 = 144. Placed at
    // (20, 8), it ends at 692 by 152, inside the 700 by 160 panel.
    GameObject* buttons = ctx.kit.Place(ctx.kit.Node("LevelButtons", &grid->gameObject()), kTopLeft,
                                        Vec2{6 * (kCell.x + 8.0f), 2 * (kCell.y + 8.0f)}, Vec2{20.0f, 8.0f});
    auto* items = grid->gameObject().AddComponent<BattleItems>();
    items->battleButtonPrefab = kBattleButtonTemplate;
    items->buttonsParentTransform = buttons;
    items->menuUI = ctx.menu;
    items->cellSize = kCell;
    ctx.parts.battleItems = items;
}

}  // namespace wk
