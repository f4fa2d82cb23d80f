// The one-time hint panel's template: a full-screen holder that lets presses through, and
// a solid box in the upper middle of the screen with the hint and its OK button. The box
// keeps clear of the joystick and the action buttons below, the vital bars to the left
// and the points and map to the right, so a hint that does not pause leaves play free.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "game/ui/TutorialView.h"

namespace wk {

using namespace uikit;

namespace {

constexpr Vec2 kBoxSize{600.0f, 190.0f};
constexpr float kBoxTop = 222.0f;  // canvas units below the top; clear of the vital bars

GameObject* BuildTutorialView(Engine& engine) {
    UiKit kit(engine);
    GameObject* root = kit.Stretch(kit.Node("TutorialView", nullptr), TutorialView::kMargin);
    auto* view = root->AddComponent<TutorialView>();
    Image* box = kit.Panel("HintBox", root, kTopCenter, kBoxSize, Vec2{0.0f, kBoxTop}, kPanelSolid, 22.0f);
    GameObject* b = &box->gameObject();
    // A gold rule on the left edge tells a hint from the game's other boxes.
    kit.Panel("Accent", b, kTopLeft, Vec2{8.0f, kBoxSize.y - 36.0f}, Vec2{14.0f, 18.0f}, kGold, 4.0f)
        ->SetRaycastTarget(false);
    view->tutorialText = kit.Label("TutorialText", b, "", 27.0f, kWhite, kTopLeft, Vec2{kBoxSize.x - 64.0f, 108.0f},
                                   Vec2{36.0f, 14.0f}, TextAlignment::MiddleLeft);
    Button* ok = kit.MakeButton("TutorialOkButton", b, Tr("tutorial.OkButton"), kBottomRight, Vec2{150.0f, 54.0f},
                                Vec2{-20.0f, -16.0f}, kGreen, 26.0f);
    view->button = ok;
    view->buttonText = ok->gameObject().GetComponentInChildren<Text>(true);
    return root;
}

}  // namespace

void RegisterTutorialView() {
    if (!Resources::HasTemplate(TutorialView::kTemplate))
        Resources::RegisterTemplate(TutorialView::kTemplate, &BuildTutorialView);
}

}  // namespace wk
