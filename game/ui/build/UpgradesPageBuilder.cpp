// The upgrades page: the points read-out and one row per attribute (strength, attack,
// stamina) with its ten-step bar and the upgrade button showing the next price.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/content/Strings.h"
#include "game/ui/GameUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/UpgradesUI.h"

namespace wk {

using namespace uikit;

GameObject* BuildUpgradesPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_upgrades", Strings::Get("upgrades.Title"));
    auto* upgrades = page->AddComponent<UpgradesUI>();
    upgrades->menuUI = ctx.menu;
    upgrades->gameUI = ctx.parts.gameUI;

    Image* wallet = kit.Panel("Wallet", page, kTopLeft, Vec2{300.0f, 70.0f}, Vec2{40.0f, 40.0f}, kPanel, 18.0f);
    kit.Label("Caption", &wallet->gameObject(), Strings::Get("upgrades.PointsCaption"), 20.0f, kSoftWhite, kTopLeft,
              Vec2{110.0f, 70.0f}, Vec2{14.0f, 0.0f}, TextAlignment::MiddleLeft);
    upgrades->adventurePointsText = kit.Label("PointsText", &wallet->gameObject(), "0", 30.0f, kGold, kTopRight,
                                              Vec2{170.0f, 70.0f}, Vec2{-14.0f, 0.0f}, TextAlignment::MiddleRight);

    struct Row {
        const char* name;
        const char* caption;  // strings table keys
        const char* glyph;
        Vec4 color;
        const char* buttonName;
        void (UpgradesUI::*press)();
        Ref<ProgressBar> UpgradesUI::*bar;
        Ref<Text> UpgradesUI::*price;
    };
    const Row rows[] = {
        {"Strength", "upgrades.Strength", "upgrades.StrengthGlyph", kRed, "UpgradeStrengthButton",
         &UpgradesUI::OnUpgradeStrengthPressed, &UpgradesUI::strengthSlider, &UpgradesUI::strengthUpgradeText},
        {"Attack", "upgrades.Attack", "upgrades.AttackGlyph", kOrange, "UpgradeAttackButton",
         &UpgradesUI::OnUpgradeAttackPressed, &UpgradesUI::attackSlider, &UpgradesUI::attackUpgradeText},
        {"Stamina", "upgrades.Stamina", "upgrades.StaminaGlyph", kTeal, "UpgradeStaminaButton",
         &UpgradesUI::OnUpgradeStaminaPressed, &UpgradesUI::staminaSlider, &UpgradesUI::staminaUpgradeText},
    };
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        Image* card = kit.Panel(std::string(r.name) + "Row", page, kTopCenter, Vec2{1040.0f, 130.0f},
                                Vec2{0.0f, 130.0f + 150.0f * static_cast<float>(i)}, kPanel, 22.0f);
        GameObject* c = &card->gameObject();
        kit.Icon("Icon", c, Strings::Get(r.glyph), r.color, kTopLeft, 90.0f, Vec2{24.0f, 20.0f});
        kit.Label("Caption", c, Strings::Get(r.caption), 32.0f, kWhite, kTopLeft, Vec2{160.0f, 50.0f},
                  Vec2{130.0f, 18.0f}, TextAlignment::MiddleLeft)
            ->bold = true;
        ProgressBar* bar = kit.Bar("StepBar", c, kTopLeft, Vec2{520.0f, 26.0f}, Vec2{130.0f, 80.0f}, r.color);
        // Ten segments: thin dividers over the bar.
        for (int s = 1; s < UpgradesUI::kMaxStep; ++s)
            kit.Panel("Divider", &bar->gameObject(), kTopLeft, Vec2{3.0f, 26.0f}, Vec2{52.0f * s - 1.5f, 0.0f},
                      Vec4{0.0f, 0.0f, 0.0f, 0.5f}, 0.0f)
                ->SetRaycastTarget(false);
        upgrades->*(r.bar) = bar;
        Button* buy = kit.MakeButton(r.buttonName, c, "", kTopRight, Vec2{260.0f, 80.0f}, Vec2{-24.0f, 25.0f}, kGreen);
        // The price is the button's caption: the text's parent is the button.
        upgrades->*(r.price) = kit.Caption(&buy->gameObject(), "", 26.0f);
        Bind(buy, upgrades, r.press);
    }
    return page;
}

}  // namespace wk
