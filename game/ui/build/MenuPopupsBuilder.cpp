// The menu's message box and yes/no box, and the plain titled page.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"

namespace wk {

using namespace uikit;

namespace {

// A message box is modal: it sits on a shade over the whole menu that takes every press
// outside the box, so nothing behind it can be pressed while it asks. The popup component
// lives on the shade, which shows and hides with it.
struct Modal {
    // Stretched over the parent; switching it off hides the box too, as the box is its child.
    GameObject* shade = nullptr;
    // The centred 600 by 300 panel that the message and the buttons are placed in.
    GameObject* box = nullptr;
};

// Leaves the shade active and without a popup component: each caller adds its own component and
// contents, then hides the shade as its last step.
Modal ModalBox(UiKit& kit, GameObject* parent, const std::string& name) {
    Modal m;
    m.shade = kit.Stretch(kit.Node(name, parent));
    m.shade->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.45f});
    m.box = &kit.Panel("Box", m.shade, kCenter, Vec2{600.0f, 300.0f}, Vec2{0.0f}, kPanelSolid, 26.0f)->gameObject();
    return m;
}

}  // namespace

// Returns the component, whose object is the shade, so the caller can reach the whole modal
// through it. The message starts empty and is reachable through messageLabel.
Popup* BuildPopup(UiKit& kit, GameObject* parent) {
    const Modal m = ModalBox(kit, parent, "Popup");
    auto* popup = m.shade->AddComponent<Popup>();
    // In the 300-high box the message covers 24 to 194 and the button 204 to 274, so a message
    // that fills its area still clears the button.
    popup->messageLabel =
        kit.Label("Message", m.box, "", 30.0f, kWhite, kTopCenter, Vec2{540.0f, 170.0f}, Vec2{0.0f, 24.0f});
    popup->button = kit.MakeButton("OkButton", m.box, Tr("menuPopups.OkButton"), kBottomCenter, Vec2{220.0f, 70.0f},
                                   Vec2{0.0f, -26.0f}, kGreen, 28.0f);
    Bind(popup->button.get(), popup, &Popup::OkButtonClicked);
    m.shade->SetActive(false);
    return popup;
}

// Same frame and message area as BuildPopup, but the two buttons are only bound, not stored in the
// component. Centred at -120 and 120 and 200 wide, they leave a gap of 40 between them.
TwoButtonPopup* BuildTwoButtonPopup(UiKit& kit, GameObject* parent) {
    const Modal m = ModalBox(kit, parent, "TwoButtonPopup");
    auto* popup = m.shade->AddComponent<TwoButtonPopup>();
    popup->messageLabel =
        kit.Label("Message", m.box, "", 30.0f, kWhite, kTopCenter, Vec2{540.0f, 170.0f}, Vec2{0.0f, 24.0f});
    Bind(kit.MakeButton("YesButton", m.box, Tr("menuPopups.YesButton"), kBottomCenter, Vec2{200.0f, 70.0f},
                        Vec2{-120.0f, -26.0f}, kGreen),
         popup, &TwoButtonPopup::YesButtonClicked);
    Bind(kit.MakeButton("NoButton", m.box, Tr("menuPopups.NoButton"), kBottomCenter, Vec2{200.0f, 70.0f},
                        Vec2{120.0f, -26.0f}, kGrey),
         popup, &TwoButtonPopup::NoButtonClicked);
    m.shade->SetActive(false);
    return popup;
}

// The page is already inactive when the caller adds its components and widgets, so a half-built
// page is not shown. The title takes 40 to 100 from the top; contents should start below that.
GameObject* EmptyPage(UiKit& kit, GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* page = kit.Stretch(kit.Node(name, parent));
    kit.Label("Title", page, title, 40.0f, kWhite, kTopCenter, Vec2{600.0f, 60.0f}, Vec2{0.0f, 40.0f})->bold = true;
    page->SetActive(false);
    return page;
}

// Joins EmptyPage and AddComingSoon, so the page comes back inactive like the others.
GameObject* ComingSoonPage(MenuBuildContext& ctx, GameObject* parent, const std::string& name,
                           const std::string& title) {
    GameObject* page = EmptyPage(ctx.kit, parent, name, title);
    AddComingSoon(ctx, page);
    return page;
}

// Measured from the page's centre, the line covers -50 to 10 and the button 45 to 115, so a page
// that adds these must keep its middle free.
void AddComingSoon(MenuBuildContext& ctx, GameObject* page) {
    UiKit& kit = ctx.kit;
    kit.Label("ComingSoon", page, Tr("menuPopups.ComingSoon"), 30.0f, kSoftWhite, kCenter, Vec2{600.0f, 60.0f},
              Vec2{0.0f, -20.0f});
    // Bind skips a null target, so with no menu in the context the button appears but does
    // nothing.
    Bind(kit.MakeButton("PageCloseButton", page, Tr("menuPopups.PageCloseButton"), kCenter, Vec2{220.0f, 70.0f},
                        Vec2{0.0f, 80.0f}, kGrey, 26.0f),
         ctx.menu, &MenuUI::ClosePage);
}

}  // namespace wk
