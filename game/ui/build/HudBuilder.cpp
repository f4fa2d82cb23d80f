// The HUD: vital bars, points and level, session read-outs, joystick, action cluster and
// spell row, and the key bindings that press those same buttons.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/player/ZrSlider.h"
#include "game/ui/GameUI.h"
#include "game/ui/UIHandler.h"

namespace wk {

using namespace uikit;

namespace {

// Builds the in-game HUD under a canvas: it creates the widgets, hands those needed later to the
// GameUI component or to parts, then connects buttons to handlers and named actions. MakeVital
// assembles one icon-and-bar row and returns its pieces in a VitalRow, whose slider stays null
// when no ZrSlider is wanted. BuildHud stores gameUI in parts and creates the quit button before
// it calls BuildHudPopups, which reads both. LeavePadFocusOut runs just before that call, so it
// reaches the HUD's own controls and not those of the popups. The finished tree is hidden at the
// end.
struct VitalRow {
    ZrSlider* slider = nullptr;
    ProgressBar* bar = nullptr;
};

// The icon goes at y and the bar 10 units lower, which centres a 20-unit bar on a 40-unit icon:
// for y = 56 the bar spans 66 to 86 and the icon 56 to 96. The caller picks y, so it must keep the
// rows at least an icon's height apart.
VitalRow MakeVital(UiKit& kit, GameObject* parent, const std::string& name, const std::string& glyph, Vec4 color,
                   float y, bool withSlider) {
    kit.Icon(name + "Icon", parent, glyph, color, kTopLeft, 40.0f, Vec2{14.0f, y});
    ProgressBar* bar = kit.Bar(name, parent, kTopLeft, Vec2{250.0f, 20.0f}, Vec2{62.0f, y + 10.0f}, color);
    VitalRow row{nullptr, bar};
    if (withSlider) {
        // The ZrSlider lives on the bar's own object and drives that bar through progressBar, so
        // the two share one lifetime.
        row.slider = bar->gameObject().AddComponent<ZrSlider>();
        row.slider->progressBar = bar;
    }
    return row;
}

// Walks the tree depth first and clears padNavigable on each Selectable it meets. It only touches
// what exists at the time of the call: a control added to the HUD later keeps its own setting
// unless this runs again.
void LeavePadFocusOut(GameObject& root) {
    for (Selectable* s : root.GetComponents<Selectable>()) s->padNavigable = false;
    for (Transform* t : root.transform().children()) LeavePadFocusOut(t->gameObject());
}

}  // namespace

void BuildHud(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler) {
    GameObject* hud = kit.Stretch(kit.Node("GameUI", canvas));
    auto* gameUI = hud->AddComponent<GameUI>();
    parts.gameUI = gameUI;

    // Vital bars, top-left.
    Image* vitals = kit.Panel("Vitals", hud, kTopLeft, Vec2{340.0f, 196.0f}, Vec2{16.0f, 16.0f}, kPanel, 18.0f);
    GameObject* v = &vitals->gameObject();
    // The rows step down by 46 units (10, 56, 102, 148), so the last icon ends at 188 inside the
    // 196-unit panel. A fifth row would need a taller panel, and the leaderboard below it would
    // have to move.
    VitalRow health = MakeVital(kit, v, "HealthBar", Tr("hud.HealthBarIcon"), kRed, 10.0f, true);
    VitalRow thirst = MakeVital(kit, v, "ThirstBar", Tr("hud.ThirstBarIcon"), kBlue, 56.0f, true);
    VitalRow hunger = MakeVital(kit, v, "HungerBar", Tr("hud.HungerBarIcon"), kAmber, 102.0f, true);
    // Stamina asks for no ZrSlider, so stamina.slider is null and GameUI gets the plain
    // ProgressBar instead. Its staminaSlider field therefore takes a different type from the three
    // above it.
    VitalRow stamina = MakeVital(kit, v, "StaminaBar", Tr("hud.StaminaBarIcon"), kLime, 148.0f, false);
    gameUI->healthSlider = health.slider;
    gameUI->thirstSlider = thirst.slider;
    gameUI->hungerSlider = hunger.slider;
    gameUI->staminaSlider = stamina.bar;

    // Points and level, top-right.
    Image* points = kit.Panel("Points", hud, kTopRight, Vec2{330.0f, 112.0f}, Vec2{-16.0f, 16.0f}, kPanel, 18.0f);
    GameObject* p = &points->gameObject();
    // The corner radius of 42 is half of the 84-unit side, which turns the square into a disc.
    // Change the two together.
    Image* badge = kit.Panel("LevelBadge", p, kTopLeft, Vec2{84.0f}, Vec2{14.0f, 14.0f}, kGold, 42.0f);
    badge->SetRaycastTarget(false);
    kit.Label("LevelCaption", &badge->gameObject(), Tr("hud.LevelCaption"), 16.0f, Vec4{0.25f, 0.16f, 0.02f, 1.0f},
              kTopCenter, Vec2{84.0f, 24.0f}, Vec2{0.0f, 8.0f});
    Text* level = kit.Label("LevelText", &badge->gameObject(), "1", 36.0f, kWhite, kTopCenter, Vec2{84.0f, 44.0f},
                            Vec2{0.0f, 30.0f});
    level->bold = true;
    // levelTexts is a list, so this label is appended to it rather than assigned.
    gameUI->levelTexts.emplace_back(level);
    gameUI->currencyText = kit.Label("CurrencyText", p, "0/1000", 24.0f, kSoftWhite, kTopLeft, Vec2{220.0f, 30.0f},
                                     Vec2{108.0f, 12.0f}, TextAlignment::MiddleLeft);
    gameUI->levelProgressSlider =
        kit.Bar("LevelProgress", p, kTopLeft, Vec2{206.0f, 14.0f}, Vec2{108.0f, 48.0f}, kGold);
    gameUI->pointsCollectedUI = kit.Label("PointsCollected", p, Tr("hud.PointsCollected"), 20.0f, kGold, kTopLeft,
                                          Vec2{220.0f, 28.0f}, Vec2{108.0f, 70.0f}, TextAlignment::MiddleLeft);

    // Session read-outs, top centre.
    gameUI->scoreText = kit.Label("ScoreText", hud, Tr("hud.ScoreText"), 28.0f, kWhite, kTopCenter, Vec2{300.0f, 40.0f},
                                  Vec2{0.0f, 18.0f});
    // Score and time start hidden one by one, apart from the HUD as a whole, so showing the HUD
    // does not bring them up by itself.
    gameUI->scoreText->gameObject().SetActive(false);
    gameUI->timeText =
        kit.Label("TimeText", hud, "00:00", 34.0f, kGold, kTopCenter, Vec2{200.0f, 44.0f}, Vec2{0.0f, 60.0f});
    gameUI->timeText->bold = true;
    gameUI->timeText->gameObject().SetActive(false);
    // Placed just under the vital bars: that panel ends at 16 + 196 = 212 and this label starts at
    // 226. It ends at 386, right above the instructions label that BuildHudPopups puts at 392.
    gameUI->leaderboardText = kit.Label("Leaderboard", hud, "", 20.0f, kSoftWhite, kTopLeft, Vec2{300.0f, 160.0f},
                                        Vec2{16.0f, 226.0f}, TextAlignment::UpperLeft);

    // Small in-game map frame under the points (the map is drawn by the map feature).
    Image* miniMap = kit.Panel("InGameMiniMap", hud, kTopRight, Vec2{170.0f, 170.0f}, Vec2{-16.0f, 140.0f},
                               Vec4{0.0f, 0.0f, 0.0f, 0.30f}, 85.0f);
    // GameUI keeps the frame's object, not its Image, so the frame can be switched on and off as a
    // unit.
    gameUI->inGameMiniMapCanvasObj = &miniMap->gameObject();

    // Menu and map, beside the points; quit top centre-right.
    parts.menuButton = kit.MakeButton("MenuButton", hud, Tr("hud.MenuButton"), kTopRight, Vec2{96.0f, 56.0f},
                                      Vec2{-360.0f, 16.0f}, kTeal, 22.0f);
    // Offsets from the right edge grow leftwards. The points panel reaches 16 + 330 = 346 units
    // in, so this column starts at 360; the quit button's column starts at 466, past the 96-unit
    // width and a gap of 10.
    parts.mapButton = kit.MakeButton("MapButton", hud, Tr("hud.MapButton"), kTopRight, Vec2{96.0f, 56.0f},
                                     Vec2{-360.0f, 80.0f}, kTeal, 22.0f);
    gameUI->gameQuitButton = kit.MakeButton("QuitButton", hud, Tr("hud.QuitButton"), kTopRight, Vec2{96.0f, 56.0f},
                                            Vec2{-466.0f, 16.0f}, kGrey, 22.0f);

    // Joystick, bottom-left.
    GameObject* stickObj = kit.Place(kit.Node("Joystick", hud), kBottomLeft, Vec2{240.0f}, Vec2{40.0f, -40.0f});
    auto* stickBase = stickObj->AddComponent<Image>(Vec4{1.0f, 1.0f, 1.0f, 0.12f});
    stickBase->cornerRadius = 120.0f;
    auto* stick = stickObj->AddComponent<Joystick>();
    // The radius of 90 is kept below the 120 of the drawn disc; resizing the disc does not change
    // it, so both need editing.
    stick->radius = 90.0f;
    stick->deadZone = 0.08f;
    parts.joystick = stick;

    // Action cluster, bottom-right: the bite under the thumb, jump and dash around it.
    Button* attack = kit.MakeButton("AttackButton", hud, Tr("hud.AttackButton"), kBottomRight, Vec2{150.0f},
                                    Vec2{-36.0f, -36.0f}, kRed, 54.0f, true);
    // Attack, jump and run are held in locals only, as GameUI has no use for them here; the
    // bindings at the end of the function are what reach them.
    Button* jump = kit.MakeButton("JumpButton", hud, Tr("hud.JumpButton"), kBottomRight, Vec2{96.0f},
                                  Vec2{-200.0f, -30.0f}, kBlue, 36.0f, true);
    Button* run = kit.MakeButton("DoubleRunButton", hud, Tr("hud.DoubleRunButton"), kBottomRight, Vec2{96.0f},
                                 Vec2{-60.0f, -200.0f}, kOrange, 36.0f, true);
    gameUI->callButton = kit.MakeButton("CallButton", hud, Tr("hud.CallButton"), kBottomRight, Vec2{80.0f},
                                        Vec2{-196.0f, -150.0f}, kPurple, 30.0f, true);
    gameUI->eatButton = kit.MakeButton("EatButton", hud, Tr("hud.EatButton"), kBottomRight, Vec2{96.0f},
                                       Vec2{-320.0f, -30.0f}, kGreen, 36.0f, true);
    // A child of the eat button, so it moves with it. The positive y pushes it below the button:
    // its lower edge is 18 units under the button's and its upper edge 6 units under.
    gameUI->eatProgressBar = kit.Bar("EatProgress", &gameUI->eatButton->gameObject(), kBottomCenter, Vec2{96.0f, 12.0f},
                                     Vec2{0.0f, 18.0f}, kGold);
    gameUI->eatProgressBar->SetValue(0.0f);
    gameUI->drinkButton = kit.MakeButton("DrinkButton", hud, Tr("hud.DrinkButton"), kBottomRight, Vec2{96.0f},
                                         Vec2{-320.0f, -140.0f}, kBlue, 36.0f, true);
    gameUI->pickUpButton = kit.MakeButton("PickUpButton", hud, Tr("hud.PickUpButton"), kBottomRight, Vec2{80.0f},
                                          Vec2{-430.0f, -36.0f}, kAmber, 30.0f, true);
    // Has exactly the same place and size as the pick-up button, so the two cover each other if
    // both are shown. Move or resize them as a pair.
    gameUI->dropButton = kit.MakeButton("DropButton", hud, Tr("hud.DropButton"), kBottomRight, Vec2{80.0f},
                                        Vec2{-430.0f, -36.0f}, kAmber, 30.0f, true);
    gameUI->chatButton = kit.MakeButton("ChatButton", hud, Tr("hud.ChatButton"), kTopRight, Vec2{64.0f},
                                        Vec2{-466.0f, 80.0f}, kGrey, 24.0f, true);
    gameUI->meResetBossesButton = kit.MakeButton("ResetBossesButton", hud, Tr("hud.ResetBossesButton"), kTopCenter,
                                                 Vec2{160.0f, 50.0f}, Vec2{0.0f, 110.0f}, kPurple, 20.0f);
    // Hidden from the start; its slot begins at 110, just below the time label, which ends at 60 +
    // 44 = 104.
    gameUI->meResetBossesButton->gameObject().SetActive(false);

    // Spell row, bottom centre; one procedural icon per spell, shown while it has uses.
    struct SpellLook {
        // Decides which GameUI field receives the button in the switch below; it plays no part in
        // the button's look or place.
        MagicType type;
        const char* name;
        std::string glyph;
        Vec4 color;
        // Pointer to a GameUI member function taking no arguments, which lets one loop bind a
        // different handler for each spell.
        void (GameUI::*handler)();
    };
    // The order of the entries is the order on screen, left to right. The panel width and the loop
    // both spell out the count of 8, so adding or removing a spell means changing those as well.
    const SpellLook spells[] = {
        {MagicType::kInvincibility, "InvincibilityButton", Tr("hud.InvincibilityButton"), kGold,
         &GameUI::OnInvincibilityPressed},
        {MagicType::kIceBall, "IceBallButton", Tr("hud.IceBallButton"), Vec4{0.55f, 0.85f, 1.0f, 1.0f},
         &GameUI::OnIceBallPressed},
        {MagicType::kFireball, "FireballButton", Tr("hud.FireballButton"), kOrange, &GameUI::OnFireballPressed},
        {MagicType::kLightening, "LighteningButton", Tr("hud.LighteningButton"), Vec4{0.95f, 0.9f, 0.3f, 1.0f},
         &GameUI::OnLighteningPressed},
        {MagicType::kHealth, "HealthButton", Tr("hud.HealthButton"), kGreen, &GameUI::OnHealthPressed},
        {MagicType::kPoison, "PoisonButton", Tr("hud.PoisonButton"), Vec4{0.45f, 0.75f, 0.2f, 1.0f},
         &GameUI::OnPoisonPressed},
        {MagicType::kPlasma, "PlasmaButton", Tr("hud.PlasmaButton"), kPurple, &GameUI::OnPlasmaPressed},
        {MagicType::kSuper, "SuperButton", Tr("hud.SuperButton"), kRed, &GameUI::OnSuperPressed},
    };
    // Each slot is 68 units: a 60-unit button and a gap of 8. Button i starts at 8 + i * 68, so
    // the last one starts at 484 and ends at 544 within the 560-unit row.
    Image* spellRow = kit.Panel("SpellRow", hud, kBottomCenter, Vec2{8 * 68.0f + 16.0f, 84.0f}, Vec2{-40.0f, -16.0f},
                                Vec4{0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    // The row is fully transparent, so it must not take touches either; otherwise the gaps between
    // spells would be an unseen barrier over whatever lies behind.
    spellRow->SetRaycastTarget(false);
    for (int i = 0; i < 8; ++i) {
        const SpellLook& s = spells[i];
        Button* b = kit.MakeButton(s.name, &spellRow->gameObject(), s.glyph, kTopLeft, Vec2{60.0f},
                                   Vec2{8.0f + i * 68.0f, 12.0f}, s.color, 28.0f, true);
        Bind(b, gameUI, s.handler);
        // Gives each button to its named GameUI field. There is no default, so a new MagicType in
        // the table needs its own case; without one its button would be made and hidden with no
        // field pointing to it.
        switch (s.type) {
            case MagicType::kInvincibility: gameUI->invincibilityButton = b; break;
            case MagicType::kIceBall: gameUI->iceBallButton = b; break;
            case MagicType::kFireball: gameUI->fireballButton = b; break;
            case MagicType::kLightening: gameUI->lighteningButton = b; break;
            case MagicType::kHealth: gameUI->healthButton = b; break;
            case MagicType::kPoison: gameUI->poisonButton = b; break;
            case MagicType::kPlasma: gameUI->plasmaButton = b; break;
            case MagicType::kSuper: gameUI->superButton = b; break;
        }
        // The slots are fixed, so hiding a spell leaves a gap and the other buttons stay where
        // they are.
        b->gameObject().SetActive(false);
    }

    // The pad plays these through their actions; its menu focus goes to the popups only.
    LeavePadFocusOut(*hud);
    BuildHudPopups(kit, hud, parts);

    // Button handlers.
    Bind(attack, gameUI, &GameUI::OnAttackPressed);
    Bind(jump, gameUI, &GameUI::OnJumpPressed);
    // Run, eat and drink act for as long as they are held, so they take a press and a release
    // handler; the plain Bind calls around them take a single one.
    BindHold(run, gameUI, &GameUI::OnDoubleRunPressed, &GameUI::OnDoubleRunReleased);
    BindHold(gameUI->eatButton.get(), gameUI, &GameUI::OnEatPressed, &GameUI::OnEatReleased);
    BindHold(gameUI->drinkButton.get(), gameUI, &GameUI::OnDrinkButtonPressed, &GameUI::OnDrinkButtonReleased);
    Bind(gameUI->pickUpButton.get(), gameUI, &GameUI::OnPickUpPressed);
    Bind(gameUI->dropButton.get(), gameUI, &GameUI::OnDropDownPressed);
    Bind(gameUI->callButton.get(), gameUI, &GameUI::OnCallPressed);
    Bind(gameUI->chatButton.get(), gameUI, &GameUI::OnChatPressed);
    Bind(parts.menuButton, gameUI, &GameUI::OnMenuPressed);
    // Goes to the UIHandler passed in, unlike the other buttons bound in this block, which go to
    // gameUI.
    Bind(parts.mapButton, handler, &UIHandler::OnMiniMapPressed);

    // The keyboard works these same buttons through the window's key table, so a key
    // obeys every rule a finger does (a hidden or disabled button does nothing).
    ActionBindings::Bind("Attack", attack);
    ActionBindings::Bind("Jump", jump);
    ActionBindings::Bind("DoubleRun", run);
    ActionBindings::Bind("Eat", gameUI->eatButton.get());
    ActionBindings::Bind("Drink", gameUI->drinkButton.get());
    ActionBindings::Bind("Howl", gameUI->callButton.get());
    ActionBindings::Bind("Map", parts.mapButton);
    ActionBindings::Bind("Menu", parts.menuButton);

    // The menu shows first; the HUD waits for a game.
    hud->SetActive(false);
}

}  // namespace wk
