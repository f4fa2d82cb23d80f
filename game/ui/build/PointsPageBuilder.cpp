// The get-points page: the points read-out, the free video and the store's point packs.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Controller.h"
#include "game/content/Strings.h"
#include "game/ui/GetPointsUI.h"
#include "game/ui/MenuUI.h"
#include "game/core/NumberFormat.h"

namespace wk {

using namespace uikit;

// Lays out a wallet, a video card and a row of four pack cards, and hands their changing texts to
// one GetPointsUI on the page root. The bonus line and the prices start empty and are reached
// through that component's fields, while the pack amounts are read from Controller once, at build
// time. A table of names, captions, colours and member pointers drives a single loop, which gives
// each card its own price field and purchase handler. The page is returned inactive.
GameObject* BuildPointsPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_points", Strings::Get("points.Title"));
    auto* points = page->AddComponent<GetPointsUI>();
    points->menuUI = ctx.menu;

    Image* wallet = kit.Panel("Wallet", page, kTopLeft, Vec2{300.0f, 70.0f}, Vec2{40.0f, 40.0f}, kPanel, 18.0f);
    kit.Label("Caption", &wallet->gameObject(), Strings::Get("points.PointsCaption"), 20.0f, kSoftWhite, kTopLeft,
              Vec2{110.0f, 70.0f}, Vec2{14.0f, 0.0f}, TextAlignment::MiddleLeft);
    points->adventurePointsText = kit.Label("PointsText", &wallet->gameObject(), "0", 30.0f, kGold, kTopRight,
                                            Vec2{170.0f, 70.0f}, Vec2{-14.0f, 0.0f}, TextAlignment::MiddleRight);

    // The free video, a wide card on top.
    Image* video = kit.Panel("VideoCard", page, kTopCenter, Vec2{1040.0f, 130.0f}, Vec2{0.0f, 130.0f}, kPanel, 22.0f);
    GameObject* v = &video->gameObject();
    kit.Icon("Icon", v, "▶", kBlue, kTopLeft, 90.0f, Vec2{24.0f, 20.0f});
    points->freeVideoBonusPointsText = kit.Label("BonusText", v, "", 30.0f, kWhite, kTopLeft, Vec2{560.0f, 130.0f},
                                                 Vec2{130.0f, 0.0f}, TextAlignment::MiddleLeft);
    Bind(kit.MakeButton("RewardedVideoButton", v, Strings::Get("points.WatchVideoButton"), kTopRight,
                        Vec2{260.0f, 80.0f}, Vec2{-24.0f, 25.0f}, kBlue),
         points, &GetPointsUI::OnShowRewardedVideoPressed);

    // The packs, four cards in a row.
    struct Pack {
        // Names the buy button's object; the card around it is named by position, from PackCard1
        // to PackCard4.
        const char* name;
        // Borrowed text: the string behind it has to live until the loop has made the label.
        const char* caption;
        Vec4 color;
        // The GetPointsUI method run when this pack's button is pressed.
        void (GetPointsUI::*press)();
        // Says which text field of GetPointsUI receives this card's price label, so the loop can
        // fill a different field on each pass.
        Ref<Text> GetPointsUI::*price;
    };
    // Kept as named locals because the table stores only their c_str() pointers; temporaries would
    // be gone before the loop reads them.
    const std::string small = GroupedNumber(Controller::inApp1Points);
    const std::string medium = GroupedNumber(Controller::inApp2Points);
    const std::string large = GroupedNumber(Controller::inApp3Points);
    // Order matters: the loop treats index 3 as the value pack, with a star and no unit line, and
    // the first three as point amounts.
    const Pack packs[] = {
        {"Pack1Button", small.c_str(), kTeal, &GetPointsUI::OnPurchaseInApp1, &GetPointsUI::inApp1PriceText},
        {"Pack2Button", medium.c_str(), kGreen, &GetPointsUI::OnPurchaseInApp2, &GetPointsUI::inApp2PriceText},
        {"Pack3Button", large.c_str(), kAmber, &GetPointsUI::OnPurchaseInApp3, &GetPointsUI::inApp3PriceText},
        {"ValuePackButton", Strings::Get("points.ValuePack").c_str(), kPurple, &GetPointsUI::OnPurchaseInAppSpecial,
         &GetPointsUI::inAppSpecialPriceText},
    };
    // Cards are 245 wide and step by 265, so their left edges are 120, 385, 650 and 915. The last
    // ends at 1160, leaving the same 120 margin on a 1280-wide page. The row starts at 290, below
    // the video card's end at 260.
    for (int i = 0; i < 4; ++i) {
        const Pack& p = packs[i];
        Image* card = kit.Panel(std::string("PackCard") + std::to_string(i + 1), page, kTopLeft, Vec2{245.0f, 260.0f},
                                Vec2{120.0f + 265.0f * static_cast<float>(i), 290.0f}, kPanel, 22.0f);
        GameObject* c = &card->gameObject();
        kit.Icon("Icon", c, i == 3 ? "★" : "◆", p.color, kTopCenter, 80.0f, Vec2{0.0f, 16.0f});
        kit.Label("Amount", c, p.caption, 28.0f, kGold, kTopCenter, Vec2{230.0f, 44.0f}, Vec2{0.0f, 104.0f})->bold =
            true;
        // The value pack's caption is a text, not a number of points, so a unit under it would
        // make no sense.
        if (i < 3)
            kit.Label("Unit", c, Strings::Get("points.PackUnit"), 20.0f, kSoftWhite, kTopCenter, Vec2{230.0f, 28.0f},
                      Vec2{0.0f, 146.0f});
        Button* buy = kit.MakeButton(p.name, c, "", kBottomCenter, Vec2{200.0f, 64.0f}, Vec2{0.0f, -16.0f}, p.color);
        // The button is made with an empty caption and the price gets its own text, because the
        // component needs a Text to hold and MakeButton returns just the Button.
        points->*(p.price) = kit.Caption(&buy->gameObject(), "", 26.0f);
        // Bind copies the method pointer into its listener, so the local table may go away when
        // this function returns.
        Bind(buy, points, p.press);
    }
    return page;
}

}  // namespace wk
