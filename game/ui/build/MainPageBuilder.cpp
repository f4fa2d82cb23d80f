// The menu's main page: the player card with the name field, the first level of buttons,
// and the open-world and arena submenus.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BattleItems.h"
#include "game/ui/MainPageUI.h"

namespace wk {

using namespace uikit;

namespace {

// The button column on the right of the main page.
constexpr float kColumnX = 800.0f;
// The column runs from 800 to 1240 across the page. Both the main buttons and the open-world
// submenu use this width, so a change here moves both.
constexpr float kColumnWidth = 440.0f;
constexpr Vec2 kBig{kColumnWidth, 100.0f};
// Two of these and the 12-unit gap make 214 + 12 + 214 = 440, the full column width. The 214 is
// written by hand, so it must be worked out again if kColumnWidth changes.
constexpr Vec2 kSmall{214.0f, 64.0f};

// Top-left corner of a small button, with column and row counted from zero. The base of 226 clears
// the two big buttons, the second of which ends at 112 + 100 = 212. SmallAt(1, 2) gives x = 226
// and y = 226 + 2 * 76 = 378, so that row ends at 442, inside the 450-unit holder; a fourth row
// would not fit.
Vec2 SmallAt(int column, int row) { return {column * (kSmall.x + 12.0f), 226.0f + row * (kSmall.y + 12.0f)}; }

}  // namespace

// Fills a page whose MainPageUI already exists: ctx.mainPage is used at once, with no null check.
// The main buttons and the two submenus are sibling objects under the page, and only the main
// buttons are left active, so the page opens on its first level. Their holders are stored in main
// so that it can switch between them.
void BuildMainPage(MenuBuildContext& ctx, GameObject* page) {
    UiKit& kit = ctx.kit;
    MainPageUI* main = ctx.mainPage;
    GameUIParts& parts = ctx.parts;
    main->gameTitleText =
        kit.Label("GameTitle", page, "", 54.0f, kGold, kTopCenter, Vec2{900.0f, 80.0f}, Vec2{0.0f, 36.0f});
    main->gameTitleText->bold = true;
    main->gameTitleText->outlineWidth = 2.0f;

    // Player card, left.
    Image* card = kit.Panel("PlayerCard", page, kTopLeft, Vec2{330.0f, 300.0f}, Vec2{40.0f, 140.0f}, kPanel, 22.0f);
    GameObject* c = &card->gameObject();
    kit.Label("NameCaption", c, Tr("mainPage.NameCaption"), 22.0f, kSoftWhite, kTopLeft, Vec2{290.0f, 30.0f},
              Vec2{20.0f, 16.0f}, TextAlignment::MiddleLeft);
    // One object carries both the background Image and the InputField, so the drawn box and the
    // editable area share the same rectangle.
    GameObject* nameObj = kit.Place(kit.Node("NameField", c), kTopLeft, Vec2{290.0f, 52.0f}, Vec2{20.0f, 50.0f});
    auto* nameBg = nameObj->AddComponent<Image>(kSoftWhite);
    nameBg->cornerRadius = 12.0f;
    auto* field = nameObj->AddComponent<InputField>();
    // Caps the name at 12 characters, which also suits the 290-unit field at font size 24.
    field->SetCharacterLimit(12);
    field->placeholder = Tr("mainPage.NamePlaceholder");
    field->fontSize = 24.0f;
    main->nameTextField = field;
    kit.Label("LevelCaption", c, Tr("mainPage.LevelCaption"), 22.0f, kSoftWhite, kTopLeft, Vec2{140.0f, 30.0f},
              Vec2{20.0f, 126.0f}, TextAlignment::MiddleLeft);
    // The "1" here and the "0" of the points are starting texts; both labels are kept in main so
    // they can be updated.
    main->levelText = kit.Label("LevelText", c, "1", 40.0f, kGold, kTopLeft, Vec2{140.0f, 50.0f}, Vec2{20.0f, 156.0f},
                                TextAlignment::MiddleLeft);
    kit.Label("PointsCaption", c, Tr("mainPage.PointsCaption"), 22.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 30.0f},
              Vec2{150.0f, 126.0f}, TextAlignment::MiddleLeft);
    main->totalAdventurePointsText = kit.Label("PointsText", c, "0", 32.0f, kGold, kTopLeft, Vec2{170.0f, 50.0f},
                                               Vec2{150.0f, 156.0f}, TextAlignment::MiddleLeft);
    // Anchored to the card's bottom edge, it takes up 220 to 280 of the 300-unit height, just
    // under the values, which end at 206.
    Button* editor = kit.MakeButton("EditorButton", c, Tr("mainPage.EditorButton"), kBottomCenter, Vec2{290.0f, 60.0f},
                                    Vec2{0.0f, -20.0f}, kPurple, 24.0f);
    Bind(editor, main, &MainPageUI::OnEditorPressed);

    // First level of buttons, a column on the right: the middle of the page is left open
    // for the animal on the menu's stage.
    GameObject* mainItems =
        kit.Place(kit.Node("MainItems", page), kTopLeft, Vec2{kColumnWidth, 450.0f}, Vec2{kColumnX, 140.0f});
    main->mainItemsObj = mainItems;
    Bind(kit.MakeButton("OfflineButton", mainItems, Tr("mainPage.OfflineButton"), kTopLeft, kBig, Vec2{0.0f, 0.0f},
                        kGreen, 34.0f),
         main, &MainPageUI::OnOfflineGamePressed);
    Bind(kit.MakeButton("BattleButton", mainItems, Tr("mainPage.BattleButton"), kTopLeft, kBig, Vec2{0.0f, 112.0f},
                        kOrange, 34.0f),
         main, &MainPageUI::OnBattlePressed);
    Bind(kit.MakeButton("OnlineButton", mainItems, Tr("mainPage.OnlineButton"), kTopLeft, kSmall, SmallAt(0, 0), kTeal),
         main, &MainPageUI::OnOnlineGamePressed);
    Bind(kit.MakeButton("MagicButton", mainItems, Tr("mainPage.MagicButton"), kTopLeft, kSmall, SmallAt(1, 0), kPurple),
         main, &MainPageUI::OnMagicPressed);
    Bind(kit.MakeButton("GetPointsButton", mainItems, Tr("mainPage.GetPointsButton"), kTopLeft, kSmall, SmallAt(0, 1),
                        kAmber),
         main, &MainPageUI::OnGetPointsPressed);
    Bind(kit.MakeButton("MoreGamesButton", mainItems, Tr("mainPage.MoreGamesButton"), kTopLeft, kSmall, SmallAt(1, 1),
                        kBlue),
         main, &MainPageUI::OnMoreGamesPressed);
    // The place comes from SmallAt and not from the order of creation: this one lands in the right
    // column, and the restart button made after it in the left.
    Bind(kit.MakeButton("DoublePointsButton", mainItems, Tr("mainPage.DoublePointsButton"), kTopLeft, kSmall,
                        SmallAt(1, 2), kLime),
         main, &MainPageUI::On2XPressed);
    Bind(kit.MakeButton("RestartButton", mainItems, Tr("mainPage.RestartButton"), kTopLeft, kSmall, SmallAt(0, 2),
                        kGrey),
         main, &MainPageUI::OnRestartPressed);

    // The open-world submenu.
    GameObject* offline =
        kit.Place(kit.Node("OfflineItems", page), kTopLeft, Vec2{kColumnWidth, 450.0f}, Vec2{kColumnX, 140.0f});
    // Has the same place and size as the main buttons' holder, so it is meant to replace them;
    // with both active they would overlap.
    main->offlineItemsObj = offline;
    // Nothing keeps this label, so the outline is set straight on the returned pointer.
    kit.Label("Caption", offline, Tr("mainPage.offlineCaption"), 34.0f, kWhite, kTopCenter, Vec2{kColumnWidth, 60.0f},
              Vec2{0.0f, 0.0f})
        ->outlineWidth = 2.0f;
    // Stored in parts as well as bound, so code outside the page can reach the button.
    parts.startOfflineButton = kit.MakeButton("StartOfflineButton", offline, Tr("mainPage.StartOfflineButton"),
                                              kTopCenter, Vec2{420.0f, 120.0f}, Vec2{0.0f, 90.0f}, kGreen, 40.0f);
    Bind(parts.startOfflineButton, main, &MainPageUI::OnStartOfflineGamePressed);
    Bind(kit.MakeButton("BackButton", offline, Tr("mainPage.offlineBackButton"), kTopCenter, Vec2{240.0f, 70.0f},
                        Vec2{0.0f, 240.0f}, kGrey),
         main, &MainPageUI::OnOfflineBackPressed);
    offline->SetActive(false);

    // The arena submenu, with the level grid of the arena feature.
    GameObject* battle = kit.Place(kit.Node("BattleItems", page), kTopLeft, Vec2{780.0f, 420.0f}, Vec2{420.0f, 140.0f});
    // Wider than the column: it starts at 420, 50 units right of the player card's edge at 370,
    // and ends at 1200. It therefore covers the middle that the other two leave open.
    main->battleItemsObj = battle;
    kit.Label("Caption", battle, Tr("mainPage.battleCaption"), 34.0f, kWhite, kTopCenter, Vec2{700.0f, 60.0f},
              Vec2{0.0f, 0.0f});
    // Has to come before parts.battleItems is tested below, so that a BattleItems set while the
    // grid is built is the one the start button gets.
    BuildArenaGrid(ctx, battle);
    // Start covers -320 to 40 from the centre line and Back 80 to 320, so the pair is centred as a
    // whole although neither offset is symmetric.
    parts.startBattlesButton = kit.MakeButton("StartBattlesButton", battle, Tr("mainPage.StartBattlesButton"),
                                              kTopCenter, Vec2{360.0f, 90.0f}, Vec2{-140.0f, 240.0f}, kOrange, 34.0f);
    // Starts the first level not yet cleared; a level of the grid starts itself.
    if (parts.battleItems)
        Bind(parts.startBattlesButton, parts.battleItems, &BattleItems::OnStartNextLevelPressed);
    else
        Bind(parts.startBattlesButton, main, &MainPageUI::OnStartBattlesGamePressed);
    Bind(kit.MakeButton("BackButton", battle, Tr("mainPage.battleBackButton"), kTopCenter, Vec2{240.0f, 90.0f},
                        Vec2{200.0f, 240.0f}, kGrey),
         main, &MainPageUI::OnBattlesBackPressed);
    battle->SetActive(false);
}

}  // namespace wk
