// The HUD's message labels, the family question, the yes/no box and the quit confirmation.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/session/GameQuit.h"
#include "game/ui/GameUI.h"
#include "game/ui/Popup.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {

using namespace uikit;

// Adds the message labels and three question boxes to the HUD, and stores the components that run
// them in GameUI and parts. It must run after parts.gameUI is set and gameUI->gameQuitButton
// exists, since it fills the first and binds the second. Each box follows the same path: panel,
// component, label, two bound buttons, then hidden until asked for. The boxes start inactive on
// their own, so showing the HUD does not open them.
void BuildHudPopups(UiKit& kit, GameObject* hud, GameUIParts& parts) {
    GameUI* gameUI = parts.gameUI;

    // Messages: the central label and the help line.
    GameObject* msgObj = kit.Stretch(kit.Node("MessagesPanel", hud));
    // The component sits on a stretched parent that stays active, while the message and help
    // labels below it are switched off singly.
    auto* messages = msgObj->AddComponent<UIMessagesPanel>();
    Text* message =
        kit.Label("MessageText", msgObj, "", 40.0f, kWhite, kCenter, Vec2{900.0f, 140.0f}, Vec2{0.0f, -60.0f});
    message->bold = true;
    message->outlineWidth = 2.0f;
    message->gameObject().SetActive(false);
    messages->messageText = message;
    Text* help = kit.Label("HelpText", msgObj, "", 28.0f, kGold, kTopCenter, Vec2{700.0f, 44.0f}, Vec2{0.0f, 170.0f});
    help->gameObject().SetActive(false);
    messages->helpText = help;
    // Left active, unlike the two labels above: with empty text there is nothing to draw, so
    // setting the text is enough to show it.
    messages->adShowText =
        kit.Label("AdShowText", msgObj, "", 20.0f, kSoftWhite, kBottomCenter, Vec2{600.0f, 30.0f}, Vec2{0.0f, -110.0f});
    messages->instructionsText = kit.Label("InstructionsText", msgObj, "", 22.0f, kSoftWhite, kTopLeft,
                                           Vec2{340.0f, 60.0f}, Vec2{16.0f, 392.0f}, TextAlignment::UpperLeft);
    {
        // Made a child of the messages panel rather than of the HUD, because messages owns the
        // reference to it.
        Image* box = kit.Panel("FamilyAskPopup", msgObj, kCenter, Vec2{560.0f, 260.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        auto* ask = box->gameObject().AddComponent<Popup>();
        ask->messageLabel = kit.Label("Message", &box->gameObject(), "", 28.0f, kWhite, kTopCenter,
                                      Vec2{500.0f, 140.0f}, Vec2{0.0f, 20.0f});
        // The offsets of -110 and 110 are from the box's centre line. With a width of 180 the
        // buttons cover -200 to -20 and 20 to 200, leaving 40 units between them; the other two
        // boxes repeat these numbers.
        Button* yes = kit.MakeButton("YesButton", &box->gameObject(), Tr("familyAsk.YesButton"), kBottomCenter,
                                     Vec2{180.0f, 64.0f}, Vec2{-110.0f, -24.0f}, kGreen);
        Button* no = kit.MakeButton("NoButton", &box->gameObject(), Tr("familyAsk.NoButton"), kBottomCenter,
                                    Vec2{180.0f, 64.0f}, Vec2{110.0f, -24.0f}, kGrey);
        Bind(yes, ask, &Popup::YesButtonClicked);
        Bind(no, ask, &Popup::NoButtonClicked);
        box->gameObject().SetActive(false);
        messages->familyAskPopup = ask;
    }
    gameUI->messagesPanel = messages;
    parts.messagesPanel = messages;

    // The HUD's yes/no box.
    {
        // Same layout as the family question but a separate component type, kept in gameUI only
        // and not in parts.
        Image* box = kit.Panel("TwoButtonPopup", hud, kCenter, Vec2{560.0f, 260.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        auto* popup = box->gameObject().AddComponent<TwoButtonPopup>();
        popup->messageLabel = kit.Label("Message", &box->gameObject(), "", 28.0f, kWhite, kTopCenter,
                                        Vec2{500.0f, 140.0f}, Vec2{0.0f, 20.0f});
        Bind(kit.MakeButton("YesButton", &box->gameObject(), Tr("yesNo.YesButton"), kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{-110.0f, -24.0f}, kGreen),
             popup, &TwoButtonPopup::YesButtonClicked);
        Bind(kit.MakeButton("NoButton", &box->gameObject(), Tr("yesNo.NoButton"), kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{110.0f, -24.0f}, kGrey),
             popup, &TwoButtonPopup::NoButtonClicked);
        box->gameObject().SetActive(false);
        gameUI->twoButtonPopup = popup;
    }

    // The quit confirmation.
    {
        GameObject* quitObj = kit.Stretch(kit.Node("GameQuit", hud));
        auto* quit = quitObj->AddComponent<GameQuit>();
        // The zero size and corner anchor are only a start: the Stretch on the next line makes the
        // shade fill its parent.
        Image* shade = kit.Panel("ExitPopup", quitObj, kTopLeft, Vec2{0.0f}, Vec2{0.0f}, Vec4{0, 0, 0, 0.55f}, 0.0f);
        kit.Stretch(&shade->gameObject());
        // A child of the shade, so hiding or showing the shade takes the question and both buttons
        // with it.
        Image* box =
            kit.Panel("Box", &shade->gameObject(), kCenter, Vec2{520.0f, 240.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        kit.Label("Question", &box->gameObject(), Tr("quit.Question"), 32.0f, kWhite, kTopCenter, Vec2{480.0f, 110.0f},
                  Vec2{0.0f, 20.0f});
        Bind(kit.MakeButton("YesButton", &box->gameObject(), Tr("quit.YesButton"), kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{-110.0f, -24.0f}, kRed),
             quit, &GameQuit::YesPressed);
        Bind(kit.MakeButton("NoButton", &box->gameObject(), Tr("quit.NoButton"), kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{110.0f, -24.0f}, kGreen),
             quit, &GameQuit::NoPressed);
        shade->gameObject().SetActive(false);
        // GameQuit itself sits on quitObj, which stays active; only the shade is hidden and handed
        // over as the part to show.
        quit->exitPopup = &shade->gameObject();
        gameUI->gameQuitPopup = quit;
        parts.gameQuit = quit;
        Bind(gameUI->gameQuitButton.get(), quit, &GameQuit::ShowPopup);
    }
}

}  // namespace wk
