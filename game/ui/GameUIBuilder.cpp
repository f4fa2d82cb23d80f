// GameUIBuilder: the UI tree of the game scene, its look and its wiring.
//
// Layout: canvas units of a 1280×720 landscape phone screen, origin top-left, y down.
// The HUD keeps the thumbs' corners free for the joystick (bottom-left) and the action
// cluster (bottom-right); the vital bars sit top-left, points and level top-right, the
// spell row along the bottom centre and the message label in the middle.
#include "game/ui/GameUIBuilder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/ActionBindings.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/player/ZrSlider.h"
#include "game/session/FadeInFadeOut.h"
#include "game/session/GameController.h"
#include "game/session/GameQuit.h"
#include "game/ui/BottomToggleGroup.h"
#include "game/ui/ButtonHold.h"
#include "game/ui/GameOverUI.h"
#include "game/ui/GameUI.h"
#include "game/ui/MainPageUI.h"
#include "game/ui/MenuUI.h"
#include "game/ui/Popup.h"
#include "game/ui/QualityButton.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/TwoButtonPopup.h"
#include "game/ui/UIController.h"
#include "game/ui/UIHandler.h"
#include "game/ui/UIMessagesPanel.h"

namespace wk {

namespace {

// ---- Palette ----
const Vec4 kPanel{0.07f, 0.09f, 0.13f, 0.78f};
const Vec4 kPanelSolid{0.10f, 0.13f, 0.18f, 0.96f};
const Vec4 kMenuBackdrop{0.05f, 0.12f, 0.10f, 0.92f};
const Vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Vec4 kSoftWhite{0.92f, 0.94f, 0.96f, 1.0f};
const Vec4 kGold{1.0f, 0.82f, 0.30f, 1.0f};
const Vec4 kGreen{0.30f, 0.74f, 0.40f, 1.0f};
const Vec4 kTeal{0.18f, 0.62f, 0.66f, 1.0f};
const Vec4 kOrange{0.95f, 0.55f, 0.18f, 1.0f};
const Vec4 kRed{0.86f, 0.24f, 0.24f, 1.0f};
const Vec4 kBlue{0.26f, 0.58f, 0.94f, 1.0f};
const Vec4 kAmber{0.92f, 0.68f, 0.20f, 1.0f};
const Vec4 kLime{0.62f, 0.86f, 0.30f, 1.0f};
const Vec4 kGrey{0.40f, 0.44f, 0.50f, 1.0f};
const Vec4 kPurple{0.58f, 0.38f, 0.86f, 1.0f};

// Anchors (fractions of the parent, y down).
const Vec2 kTopLeft{0.0f, 0.0f};
const Vec2 kTopCenter{0.5f, 0.0f};
const Vec2 kTopRight{1.0f, 0.0f};
const Vec2 kCenter{0.5f, 0.5f};
const Vec2 kBottomLeft{0.0f, 1.0f};
const Vec2 kBottomCenter{0.5f, 1.0f};
const Vec2 kBottomRight{1.0f, 1.0f};

class UiKit {
public:
    explicit UiKit(Engine& e) : engine_(e) {}

    GameObject* Node(const std::string& name, GameObject* parent) {
        GameObject* o = engine_.CreateObject(name, parent ? &parent->transform() : nullptr);
        o->AddComponent<RectTransform>();
        return o;
    }
    static RectTransform& RT(GameObject* o) { return *o->GetComponent<RectTransform>(); }

    GameObject* Place(GameObject* o, Vec2 anchor, Vec2 size, Vec2 offset = Vec2{0.0f}) {
        RT(o).Place(anchor, size, offset);
        return o;
    }
    GameObject* Stretch(GameObject* o, float inset = 0.0f) {
        RT(o).Stretch(inset);
        return o;
    }

    Image* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 color,
                 float radius) {
        GameObject* o = Place(Node(name, parent), anchor, size, offset);
        auto* img = o->AddComponent<Image>(color);
        img->cornerRadius = radius;
        return img;
    }

    Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Vec4 color,
                Vec2 anchor, Vec2 size, Vec2 offset = Vec2{0.0f}, TextAlignment align = TextAlignment::MiddleCenter) {
        GameObject* o = Place(Node(name, parent), anchor, size, offset);
        auto* t = o->AddComponent<Text>(text);
        t->fontSize = fontSize;
        t->color = color;
        t->alignment = align;
        t->outline = true;
        t->outlineColor = Vec4{0.0f, 0.0f, 0.0f, 0.55f};
        return t;
    }

    // A text filling its parent (a button's caption, an icon's glyph).
    Text* Caption(GameObject* parent, const std::string& text, float fontSize, Vec4 color = Vec4{1.0f}) {
        GameObject* o = Stretch(Node("Label", parent));
        auto* t = o->AddComponent<Text>(text);
        t->fontSize = fontSize;
        t->color = color;
        t->bold = true;
        t->outline = true;
        t->outlineColor = Vec4{0.0f, 0.0f, 0.0f, 0.45f};
        return t;
    }

    // A rounded button with a caption; a round one (radius = half its size) for icons.
    Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                       Vec2 size, Vec2 offset, Vec4 color, float fontSize = 26.0f, bool round = false) {
        GameObject* o = Place(Node(name, parent), anchor, size, offset);
        auto* img = o->AddComponent<Image>(color);
        img->cornerRadius = round ? std::min(size.x, size.y) * 0.5f : 14.0f;
        auto* b = o->AddComponent<Button>();
        if (!caption.empty()) Caption(o, caption, fontSize);
        return b;
    }

    // A procedural icon: a coloured disc with a ring and a glyph.
    GameObject* Icon(const std::string& name, GameObject* parent, const std::string& glyph, Vec4 color, Vec2 anchor,
                     float size, Vec2 offset) {
        Image* ring = Panel(name, parent, anchor, Vec2{size}, offset, Vec4{1.0f, 1.0f, 1.0f, 0.85f}, size * 0.5f);
        ring->SetRaycastTarget(false);
        Image* disc = Panel("Disc", &ring->gameObject(), kCenter, Vec2{size - 6.0f}, Vec2{0.0f}, color,
                            (size - 6.0f) * 0.5f);
        disc->SetRaycastTarget(false);
        Caption(&disc->gameObject(), glyph, size * 0.5f);
        return &ring->gameObject();
    }

    ProgressBar* Bar(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 fill) {
        GameObject* o = Place(Node(name, parent), anchor, size, offset);
        auto* bar = o->AddComponent<ProgressBar>();
        bar->fillColor = fill;
        bar->backgroundColor = kTrack;
        bar->cornerRadius = size.y * 0.5f;
        return bar;
    }

    Toggle* MakeToggle(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor,
                       Vec2 size, Vec2 offset, ToggleGroup* group) {
        GameObject* o = Place(Node(name, parent), anchor, size, offset);
        auto* img = o->AddComponent<Image>(Vec4{1.0f, 1.0f, 1.0f, 0.10f});
        img->cornerRadius = 12.0f;
        auto* t = o->AddComponent<Toggle>();
        if (group) t->SetGroup(group);
        Caption(o, caption, 22.0f, kSoftWhite);
        return t;
    }

    Engine& engine() { return engine_; }

private:
    Engine& engine_;
};

template <typename T>
void Bind(Button* button, T* target, void (T::*fn)()) {
    if (!button || !target) return;
    button->onClick.Subscribe([ref = Ref<T>(target), fn] {
        if (T* t = ref.get()) (t->*fn)();
    });
}

template <typename T>
void BindHold(Button* button, T* target, void (T::*press)(), void (T::*release)()) {
    if (!button || !target) return;
    auto* hold = button->gameObject().AddComponent<ButtonHold>();
    hold->onPress.Subscribe([ref = Ref<T>(target), press] {
        if (T* t = ref.get()) (t->*press)();
    });
    hold->onRelease.Subscribe([ref = Ref<T>(target), release] {
        if (T* t = ref.get()) (t->*release)();
    });
}

// ---------------------------------------------------------------------------
// HUD

struct VitalRow {
    ZrSlider* slider = nullptr;
    ProgressBar* bar = nullptr;
};

VitalRow MakeVital(UiKit& kit, GameObject* parent, const std::string& name, const std::string& glyph, Vec4 color,
                   float y, bool withSlider) {
    kit.Icon(name + "Icon", parent, glyph, color, kTopLeft, 40.0f, Vec2{14.0f, y});
    ProgressBar* bar = kit.Bar(name, parent, kTopLeft, Vec2{250.0f, 20.0f}, Vec2{62.0f, y + 10.0f}, color);
    VitalRow row{nullptr, bar};
    if (withSlider) {
        row.slider = bar->gameObject().AddComponent<ZrSlider>();
        row.slider->progressBar = bar;
    }
    return row;
}

void BuildHud(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler) {
    GameObject* hud = kit.Stretch(kit.Node("GameUI", canvas));
    auto* gameUI = hud->AddComponent<GameUI>();
    parts.gameUI = gameUI;

    // Vital bars, top-left.
    Image* vitals = kit.Panel("Vitals", hud, kTopLeft, Vec2{340.0f, 196.0f}, Vec2{16.0f, 16.0f}, kPanel, 18.0f);
    GameObject* v = &vitals->gameObject();
    VitalRow health = MakeVital(kit, v, "HealthBar", "命", kRed, 10.0f, true);
    VitalRow thirst = MakeVital(kit, v, "ThirstBar", "渴", kBlue, 56.0f, true);
    VitalRow hunger = MakeVital(kit, v, "HungerBar", "饿", kAmber, 102.0f, true);
    VitalRow stamina = MakeVital(kit, v, "StaminaBar", "力", kLime, 148.0f, false);
    gameUI->healthSlider = health.slider;
    gameUI->thirstSlider = thirst.slider;
    gameUI->hungerSlider = hunger.slider;
    gameUI->staminaSlider = stamina.bar;

    // Points and level, top-right.
    Image* points = kit.Panel("Points", hud, kTopRight, Vec2{330.0f, 112.0f}, Vec2{-16.0f, 16.0f}, kPanel, 18.0f);
    GameObject* p = &points->gameObject();
    Image* badge = kit.Panel("LevelBadge", p, kTopLeft, Vec2{84.0f}, Vec2{14.0f, 14.0f}, kGold, 42.0f);
    badge->SetRaycastTarget(false);
    kit.Label("LevelCaption", &badge->gameObject(), "等级", 16.0f, Vec4{0.25f, 0.16f, 0.02f, 1.0f}, kTopCenter,
              Vec2{84.0f, 24.0f}, Vec2{0.0f, 8.0f});
    Text* level = kit.Label("LevelText", &badge->gameObject(), "1", 36.0f, kWhite, kTopCenter, Vec2{84.0f, 44.0f},
                            Vec2{0.0f, 30.0f});
    level->bold = true;
    gameUI->levelTexts.emplace_back(level);
    gameUI->currencyText = kit.Label("CurrencyText", p, "0/1000", 24.0f, kSoftWhite, kTopLeft, Vec2{220.0f, 30.0f},
                                     Vec2{108.0f, 12.0f}, TextAlignment::MiddleLeft);
    gameUI->levelProgressSlider = kit.Bar("LevelProgress", p, kTopLeft, Vec2{206.0f, 14.0f}, Vec2{108.0f, 48.0f}, kGold);
    gameUI->pointsCollectedUI = kit.Label("PointsCollected", p, "冒险点数: 0", 20.0f, kGold, kTopLeft,
                                          Vec2{220.0f, 28.0f}, Vec2{108.0f, 70.0f}, TextAlignment::MiddleLeft);

    // Session read-outs, top centre.
    gameUI->scoreText = kit.Label("ScoreText", hud, "分数: 0", 28.0f, kWhite, kTopCenter, Vec2{300.0f, 40.0f},
                                  Vec2{0.0f, 18.0f});
    gameUI->scoreText->gameObject().SetActive(false);
    gameUI->timeText = kit.Label("TimeText", hud, "00:00", 34.0f, kGold, kTopCenter, Vec2{200.0f, 44.0f},
                                 Vec2{0.0f, 60.0f});
    gameUI->timeText->bold = true;
    gameUI->timeText->gameObject().SetActive(false);
    gameUI->leaderboardText = kit.Label("Leaderboard", hud, "", 20.0f, kSoftWhite, kTopLeft, Vec2{300.0f, 160.0f},
                                        Vec2{16.0f, 226.0f}, TextAlignment::UpperLeft);

    // Small in-game map frame under the points (the map is drawn by the map feature).
    Image* miniMap = kit.Panel("InGameMiniMap", hud, kTopRight, Vec2{170.0f, 170.0f}, Vec2{-16.0f, 140.0f},
                               Vec4{0.0f, 0.0f, 0.0f, 0.30f}, 85.0f);
    gameUI->inGameMiniMapCanvasObj = &miniMap->gameObject();

    // Menu and map, beside the points; quit top centre-right.
    parts.menuButton = kit.MakeButton("MenuButton", hud, "菜单", kTopRight, Vec2{96.0f, 56.0f}, Vec2{-360.0f, 16.0f},
                                      kTeal, 22.0f);
    parts.mapButton = kit.MakeButton("MapButton", hud, "地图", kTopRight, Vec2{96.0f, 56.0f}, Vec2{-360.0f, 80.0f},
                                     kTeal, 22.0f);
    gameUI->gameQuitButton = kit.MakeButton("QuitButton", hud, "退出", kTopRight, Vec2{96.0f, 56.0f},
                                            Vec2{-466.0f, 16.0f}, kGrey, 22.0f);

    // Joystick, bottom-left.
    GameObject* stickObj = kit.Place(kit.Node("Joystick", hud), kBottomLeft, Vec2{240.0f}, Vec2{40.0f, -40.0f});
    auto* stickBase = stickObj->AddComponent<Image>(Vec4{1.0f, 1.0f, 1.0f, 0.12f});
    stickBase->cornerRadius = 120.0f;
    auto* stick = stickObj->AddComponent<Joystick>();
    stick->radius = 90.0f;
    stick->deadZone = 0.08f;
    parts.joystick = stick;

    // Action cluster, bottom-right: the bite under the thumb, jump and dash around it.
    Button* attack = kit.MakeButton("AttackButton", hud, "咬", kBottomRight, Vec2{150.0f}, Vec2{-36.0f, -36.0f},
                                    kRed, 54.0f, true);
    Button* jump = kit.MakeButton("JumpButton", hud, "跳", kBottomRight, Vec2{96.0f}, Vec2{-200.0f, -30.0f}, kBlue,
                                  36.0f, true);
    Button* run = kit.MakeButton("DoubleRunButton", hud, "冲", kBottomRight, Vec2{96.0f}, Vec2{-60.0f, -200.0f},
                                 kOrange, 36.0f, true);
    gameUI->callButton = kit.MakeButton("CallButton", hud, "唤", kBottomRight, Vec2{80.0f}, Vec2{-196.0f, -150.0f},
                                        kPurple, 30.0f, true);
    gameUI->eatButton = kit.MakeButton("EatButton", hud, "吃", kBottomRight, Vec2{96.0f}, Vec2{-320.0f, -30.0f},
                                       kGreen, 36.0f, true);
    gameUI->eatProgressBar = kit.Bar("EatProgress", &gameUI->eatButton->gameObject(), kBottomCenter,
                                     Vec2{96.0f, 12.0f}, Vec2{0.0f, 18.0f}, kGold);
    gameUI->eatProgressBar->SetValue(0.0f);
    gameUI->drinkButton = kit.MakeButton("DrinkButton", hud, "喝", kBottomRight, Vec2{96.0f},
                                         Vec2{-320.0f, -140.0f}, kBlue, 36.0f, true);
    gameUI->pickUpButton = kit.MakeButton("PickUpButton", hud, "拾", kBottomRight, Vec2{80.0f},
                                          Vec2{-430.0f, -36.0f}, kAmber, 30.0f, true);
    gameUI->dropButton = kit.MakeButton("DropButton", hud, "放", kBottomRight, Vec2{80.0f}, Vec2{-430.0f, -36.0f},
                                        kAmber, 30.0f, true);
    gameUI->chatButton = kit.MakeButton("ChatButton", hud, "聊", kTopRight, Vec2{64.0f}, Vec2{-466.0f, 80.0f}, kGrey,
                                        24.0f, true);
    gameUI->meResetBossesButton = kit.MakeButton("ResetBossesButton", hud, "重置首领", kTopCenter,
                                                 Vec2{160.0f, 50.0f}, Vec2{0.0f, 110.0f}, kPurple, 20.0f);
    gameUI->meResetBossesButton->gameObject().SetActive(false);

    // Spell row, bottom centre; one procedural icon per spell, shown while it has uses.
    struct SpellLook {
        MagicType type;
        const char* name;
        const char* glyph;
        Vec4 color;
        void (GameUI::*handler)();
    };
    const SpellLook spells[] = {
        {MagicType::kInvincibility, "InvincibilityButton", "盾", kGold, &GameUI::OnInvincibilityPressed},
        {MagicType::kIceBall, "IceBallButton", "冰", Vec4{0.55f, 0.85f, 1.0f, 1.0f}, &GameUI::OnIceBallPressed},
        {MagicType::kFireball, "FireballButton", "火", kOrange, &GameUI::OnFireballPressed},
        {MagicType::kLightening, "LighteningButton", "雷", Vec4{0.95f, 0.9f, 0.3f, 1.0f}, &GameUI::OnLighteningPressed},
        {MagicType::kHealth, "HealthButton", "愈", kGreen, &GameUI::OnHealthPressed},
        {MagicType::kPoison, "PoisonButton", "毒", Vec4{0.45f, 0.75f, 0.2f, 1.0f}, &GameUI::OnPoisonPressed},
        {MagicType::kPlasma, "PlasmaButton", "电", kPurple, &GameUI::OnPlasmaPressed},
        {MagicType::kSuper, "SuperButton", "超", kRed, &GameUI::OnSuperPressed},
    };
    Image* spellRow = kit.Panel("SpellRow", hud, kBottomCenter, Vec2{8 * 68.0f + 16.0f, 84.0f}, Vec2{-40.0f, -16.0f},
                                Vec4{0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    spellRow->SetRaycastTarget(false);
    for (int i = 0; i < 8; ++i) {
        const SpellLook& s = spells[i];
        Button* b = kit.MakeButton(s.name, &spellRow->gameObject(), s.glyph, kTopLeft, Vec2{60.0f},
                                   Vec2{8.0f + i * 68.0f, 12.0f}, s.color, 28.0f, true);
        Bind(b, gameUI, s.handler);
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
        b->gameObject().SetActive(false);
    }

    // Messages: the central label and the help line.
    GameObject* msgObj = kit.Stretch(kit.Node("MessagesPanel", hud));
    auto* messages = msgObj->AddComponent<UIMessagesPanel>();
    Text* message = kit.Label("MessageText", msgObj, "", 40.0f, kWhite, kCenter, Vec2{900.0f, 140.0f},
                              Vec2{0.0f, -60.0f});
    message->bold = true;
    message->outlineWidth = 2.0f;
    message->gameObject().SetActive(false);
    messages->messageText = message;
    Text* help = kit.Label("HelpText", msgObj, "", 28.0f, kGold, kTopCenter, Vec2{700.0f, 44.0f}, Vec2{0.0f, 170.0f});
    help->gameObject().SetActive(false);
    messages->helpText = help;
    messages->adShowText = kit.Label("AdShowText", msgObj, "", 20.0f, kSoftWhite, kBottomCenter, Vec2{600.0f, 30.0f},
                                     Vec2{0.0f, -110.0f});
    messages->instructionsText = kit.Label("InstructionsText", msgObj, "", 22.0f, kSoftWhite, kTopLeft,
                                           Vec2{340.0f, 60.0f}, Vec2{16.0f, 392.0f}, TextAlignment::UpperLeft);
    {
        Image* box = kit.Panel("FamilyAskPopup", msgObj, kCenter, Vec2{560.0f, 260.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        auto* ask = box->gameObject().AddComponent<Popup>();
        ask->messageLabel = kit.Label("Message", &box->gameObject(), "", 28.0f, kWhite, kTopCenter,
                                      Vec2{500.0f, 140.0f}, Vec2{0.0f, 20.0f});
        Button* yes = kit.MakeButton("YesButton", &box->gameObject(), "好的", kBottomCenter, Vec2{180.0f, 64.0f},
                                     Vec2{-110.0f, -24.0f}, kGreen);
        Button* no = kit.MakeButton("NoButton", &box->gameObject(), "不要", kBottomCenter, Vec2{180.0f, 64.0f},
                                    Vec2{110.0f, -24.0f}, kGrey);
        Bind(yes, ask, &Popup::YesButtonClicked);
        Bind(no, ask, &Popup::NoButtonClicked);
        box->gameObject().SetActive(false);
        messages->familyAskPopup = ask;
    }
    gameUI->messagesPanel = messages;
    parts.messagesPanel = messages;

    // The HUD's yes/no box.
    {
        Image* box = kit.Panel("TwoButtonPopup", hud, kCenter, Vec2{560.0f, 260.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        auto* popup = box->gameObject().AddComponent<TwoButtonPopup>();
        popup->messageLabel = kit.Label("Message", &box->gameObject(), "", 28.0f, kWhite, kTopCenter,
                                        Vec2{500.0f, 140.0f}, Vec2{0.0f, 20.0f});
        Bind(kit.MakeButton("YesButton", &box->gameObject(), "是", kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{-110.0f, -24.0f}, kGreen),
             popup, &TwoButtonPopup::YesButtonClicked);
        Bind(kit.MakeButton("NoButton", &box->gameObject(), "否", kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{110.0f, -24.0f}, kGrey),
             popup, &TwoButtonPopup::NoButtonClicked);
        box->gameObject().SetActive(false);
        gameUI->twoButtonPopup = popup;
    }

    // The quit confirmation.
    {
        GameObject* quitObj = kit.Stretch(kit.Node("GameQuit", hud));
        auto* quit = quitObj->AddComponent<GameQuit>();
        Image* shade = kit.Panel("ExitPopup", quitObj, kTopLeft, Vec2{0.0f}, Vec2{0.0f}, Vec4{0, 0, 0, 0.55f}, 0.0f);
        kit.Stretch(&shade->gameObject());
        Image* box = kit.Panel("Box", &shade->gameObject(), kCenter, Vec2{520.0f, 240.0f}, Vec2{0.0f}, kPanelSolid, 24.0f);
        kit.Label("Question", &box->gameObject(), "确定要退出吗？", 32.0f, kWhite, kTopCenter, Vec2{480.0f, 110.0f},
                  Vec2{0.0f, 20.0f});
        Bind(kit.MakeButton("YesButton", &box->gameObject(), "是", kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{-110.0f, -24.0f}, kRed),
             quit, &GameQuit::YesPressed);
        Bind(kit.MakeButton("NoButton", &box->gameObject(), "否", kBottomCenter, Vec2{180.0f, 64.0f},
                            Vec2{110.0f, -24.0f}, kGreen),
             quit, &GameQuit::NoPressed);
        shade->gameObject().SetActive(false);
        quit->exitPopup = &shade->gameObject();
        gameUI->gameQuitPopup = quit;
        parts.gameQuit = quit;
        Bind(gameUI->gameQuitButton.get(), quit, &GameQuit::ShowPopup);
    }

    // Button handlers.
    Bind(attack, gameUI, &GameUI::OnAttackPressed);
    Bind(jump, gameUI, &GameUI::OnJumpPressed);
    BindHold(run, gameUI, &GameUI::OnDoubleRunPressed, &GameUI::OnDoubleRunReleased);
    BindHold(gameUI->eatButton.get(), gameUI, &GameUI::OnEatPressed, &GameUI::OnEatReleased);
    BindHold(gameUI->drinkButton.get(), gameUI, &GameUI::OnDrinkButtonPressed, &GameUI::OnDrinkButtonReleased);
    Bind(gameUI->pickUpButton.get(), gameUI, &GameUI::OnPickUpPressed);
    Bind(gameUI->dropButton.get(), gameUI, &GameUI::OnDropDownPressed);
    Bind(gameUI->callButton.get(), gameUI, &GameUI::OnCallPressed);
    Bind(gameUI->chatButton.get(), gameUI, &GameUI::OnChatPressed);
    Bind(parts.menuButton, gameUI, &GameUI::OnMenuPressed);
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

    // The menu shows first; the HUD waits for a game.
    hud->SetActive(false);
}

// ---------------------------------------------------------------------------
// Menu

GameObject* EmptyPage(UiKit& kit, GameObject* parent, const std::string& name, const std::string& title) {
    GameObject* page = kit.Stretch(kit.Node(name, parent));
    kit.Label("Title", page, title, 40.0f, kWhite, kTopCenter, Vec2{600.0f, 60.0f}, Vec2{0.0f, 40.0f})->bold = true;
    page->SetActive(false);
    return page;
}

void BuildMainPage(UiKit& kit, GameObject* page, MainPageUI* main, GameUIParts& parts) {
    main->gameTitleText = kit.Label("GameTitle", page, "", 54.0f, kGold, kTopCenter, Vec2{900.0f, 80.0f},
                                    Vec2{0.0f, 36.0f});
    main->gameTitleText->bold = true;
    main->gameTitleText->outlineWidth = 2.0f;

    // Player card, left.
    Image* card = kit.Panel("PlayerCard", page, kTopLeft, Vec2{330.0f, 300.0f}, Vec2{40.0f, 140.0f}, kPanel, 22.0f);
    GameObject* c = &card->gameObject();
    kit.Label("NameCaption", c, "名字", 22.0f, kSoftWhite, kTopLeft, Vec2{290.0f, 30.0f}, Vec2{20.0f, 16.0f},
              TextAlignment::MiddleLeft);
    GameObject* nameObj = kit.Place(kit.Node("NameField", c), kTopLeft, Vec2{290.0f, 52.0f}, Vec2{20.0f, 50.0f});
    auto* nameBg = nameObj->AddComponent<Image>(kSoftWhite);
    nameBg->cornerRadius = 12.0f;
    auto* field = nameObj->AddComponent<InputField>();
    field->SetCharacterLimit(12);
    field->placeholder = "输入你的名字";
    field->fontSize = 24.0f;
    main->nameTextField = field;
    kit.Label("LevelCaption", c, "等级", 22.0f, kSoftWhite, kTopLeft, Vec2{140.0f, 30.0f}, Vec2{20.0f, 126.0f},
              TextAlignment::MiddleLeft);
    main->levelText = kit.Label("LevelText", c, "1", 40.0f, kGold, kTopLeft, Vec2{140.0f, 50.0f}, Vec2{20.0f, 156.0f},
                                TextAlignment::MiddleLeft);
    kit.Label("PointsCaption", c, "冒险点数", 22.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 30.0f}, Vec2{150.0f, 126.0f},
              TextAlignment::MiddleLeft);
    main->totalAdventurePointsText = kit.Label("PointsText", c, "0", 32.0f, kGold, kTopLeft, Vec2{170.0f, 50.0f},
                                               Vec2{150.0f, 156.0f}, TextAlignment::MiddleLeft);
    Button* editor = kit.MakeButton("EditorButton", c, "角色编辑", kBottomCenter, Vec2{290.0f, 60.0f},
                                    Vec2{0.0f, -20.0f}, kPurple, 24.0f);
    Bind(editor, main, &MainPageUI::OnEditorPressed);

    // First level of buttons, centre-right.
    GameObject* mainItems = kit.Place(kit.Node("MainItems", page), kTopLeft, Vec2{780.0f, 420.0f}, Vec2{420.0f, 140.0f});
    main->mainItemsObj = mainItems;
    Bind(kit.MakeButton("OfflineButton", mainItems, "开放世界", kTopLeft, Vec2{370.0f, 110.0f}, Vec2{0.0f, 0.0f}, kGreen,
                        34.0f),
         main, &MainPageUI::OnOfflineGamePressed);
    Bind(kit.MakeButton("BattleButton", mainItems, "竞技场", kTopLeft, Vec2{370.0f, 110.0f}, Vec2{390.0f, 0.0f},
                        kOrange, 34.0f),
         main, &MainPageUI::OnBattlePressed);
    Bind(kit.MakeButton("OnlineButton", mainItems, "在线", kTopLeft, Vec2{240.0f, 70.0f}, Vec2{0.0f, 130.0f}, kTeal),
         main, &MainPageUI::OnOnlineGamePressed);
    Bind(kit.MakeButton("MagicButton", mainItems, "魔法", kTopLeft, Vec2{240.0f, 70.0f}, Vec2{260.0f, 130.0f}, kPurple),
         main, &MainPageUI::OnMagicPressed);
    Bind(kit.MakeButton("GetPointsButton", mainItems, "获取点数", kTopLeft, Vec2{240.0f, 70.0f}, Vec2{520.0f, 130.0f},
                        kAmber),
         main, &MainPageUI::OnGetPointsPressed);
    Bind(kit.MakeButton("MoreGamesButton", mainItems, "更多游戏", kTopLeft, Vec2{240.0f, 70.0f}, Vec2{0.0f, 220.0f},
                        kBlue),
         main, &MainPageUI::OnMoreGamesPressed);
    Bind(kit.MakeButton("RestartButton", mainItems, "重新开始", kTopLeft, Vec2{240.0f, 70.0f}, Vec2{260.0f, 220.0f},
                        kGrey),
         main, &MainPageUI::OnRestartPressed);

    // The open-world submenu.
    GameObject* offline = kit.Place(kit.Node("OfflineItems", page), kTopLeft, Vec2{780.0f, 420.0f}, Vec2{420.0f, 140.0f});
    main->offlineItemsObj = offline;
    kit.Label("Caption", offline, "开放世界", 34.0f, kWhite, kTopCenter, Vec2{700.0f, 60.0f}, Vec2{0.0f, 0.0f});
    parts.startOfflineButton = kit.MakeButton("StartOfflineButton", offline, "开始游戏", kTopCenter,
                                              Vec2{420.0f, 120.0f}, Vec2{0.0f, 90.0f}, kGreen, 40.0f);
    Bind(parts.startOfflineButton, main, &MainPageUI::OnStartOfflineGamePressed);
    Bind(kit.MakeButton("BackButton", offline, "返回", kTopCenter, Vec2{240.0f, 70.0f}, Vec2{0.0f, 240.0f}, kGrey), main,
         &MainPageUI::OnOfflineBackPressed);
    offline->SetActive(false);

    // The arena submenu, with the level grid of the arena feature.
    GameObject* battle = kit.Place(kit.Node("BattleItems", page), kTopLeft, Vec2{780.0f, 420.0f}, Vec2{420.0f, 140.0f});
    main->battleItemsObj = battle;
    kit.Label("Caption", battle, "竞技场", 34.0f, kWhite, kTopCenter, Vec2{700.0f, 60.0f}, Vec2{0.0f, 0.0f});
    Image* grid = kit.Panel("ArenaGrid", battle, kTopCenter, Vec2{700.0f, 150.0f}, Vec2{0.0f, 70.0f}, kPanel, 18.0f);
    grid->SetRaycastTarget(false);
    parts.startBattlesButton = kit.MakeButton("StartBattlesButton", battle, "开始竞技", kTopCenter,
                                              Vec2{360.0f, 90.0f}, Vec2{-140.0f, 240.0f}, kOrange, 34.0f);
    Bind(parts.startBattlesButton, main, &MainPageUI::OnStartBattlesGamePressed);
    Bind(kit.MakeButton("BackButton", battle, "返回", kTopCenter, Vec2{240.0f, 90.0f}, Vec2{200.0f, 240.0f}, kGrey), main,
         &MainPageUI::OnBattlesBackPressed);
    battle->SetActive(false);
}

void BuildSettingsPage(UiKit& kit, GameObject* page, SettingsUI* settings) {
    Image* box = kit.Panel("SettingsBox", page, kTopCenter, Vec2{760.0f, 440.0f}, Vec2{0.0f, 120.0f}, kPanel, 24.0f);
    GameObject* b = &box->gameObject();
    auto slider = [&](const std::string& name, const std::string& caption, float y, Ref<Slider>& out,
                      Ref<Text>& label) {
        kit.Label(name + "Caption", b, caption, 26.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 44.0f}, Vec2{40.0f, y},
                  TextAlignment::MiddleLeft);
        GameObject* o = kit.Place(kit.Node(name, b), kTopLeft, Vec2{400.0f, 36.0f}, Vec2{200.0f, y + 4.0f});
        auto* s = o->AddComponent<Slider>();
        s->fillColor = kGreen;
        s->SetValueWithoutNotify(1.0f);
        out = s;
        label = kit.Label(name + "Text", b, "100 %", 24.0f, kGold, kTopLeft, Vec2{110.0f, 44.0f}, Vec2{620.0f, y},
                          TextAlignment::MiddleLeft);
    };
    slider("SFXSlider", "音效", 40.0f, settings->sfxSlider, settings->sfxSliderText);
    slider("MusicSlider", "音乐", 110.0f, settings->musicSlider, settings->musicSliderText);

    kit.Label("QualityCaption", b, "画质", 26.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 44.0f}, Vec2{40.0f, 190.0f},
              TextAlignment::MiddleLeft);
    GameObject* qualityObj = kit.Place(kit.Node("QualityButton", b), kTopLeft, Vec2{480.0f, 60.0f}, Vec2{200.0f, 182.0f});
    auto* group = qualityObj->AddComponent<ToggleGroup>();
    group->SetAllowSwitchOff(true);
    auto* quality = qualityObj->AddComponent<QualityButton>();
    Toggle* high = kit.MakeToggle("HighToggle", qualityObj, "高", kTopLeft, Vec2{150.0f, 56.0f}, Vec2{0.0f, 0.0f}, group);
    Toggle* medium =
        kit.MakeToggle("MediumToggle", qualityObj, "中", kTopLeft, Vec2{150.0f, 56.0f}, Vec2{165.0f, 0.0f}, group);
    Toggle* low = kit.MakeToggle("LowToggle", qualityObj, "低", kTopLeft, Vec2{150.0f, 56.0f}, Vec2{330.0f, 0.0f}, group);
    quality->highToggle = high;
    quality->mediumToggle = medium;
    quality->lowToggle = low;
    auto onPress = [ref = Ref<QualityButton>(quality)](int level) {
        return [ref, level](bool isOn) {
            if (QualityButton* q = ref.get(); q && isOn) q->ChangeQualitySettings(level);
        };
    };
    high->onValueChanged.Subscribe(onPress(0));
    medium->onValueChanged.Subscribe(onPress(1));
    low->onValueChanged.Subscribe(onPress(2));
    settings->qualityButton = quality;

    Bind(kit.MakeButton("LikeUsButton", b, "给我们评分", kTopLeft, Vec2{220.0f, 64.0f}, Vec2{40.0f, 290.0f}, kGold, 22.0f),
         settings, &SettingsUI::OnLikeUsPressed);
    Bind(kit.MakeButton("ShareButton", b, "分享", kTopLeft, Vec2{220.0f, 64.0f}, Vec2{270.0f, 290.0f}, kBlue, 22.0f),
         settings, &SettingsUI::OnSharePressed);
    Button* restore = kit.MakeButton("RestorePurchasesButton", b, "恢复购买", kTopLeft, Vec2{220.0f, 64.0f},
                                     Vec2{500.0f, 290.0f}, kGrey, 22.0f);
    Bind(restore, settings, &SettingsUI::OnRestorePurchasesPressed);
    settings->restorePurchasesButton = &restore->gameObject();
}

Popup* BuildPopup(UiKit& kit, GameObject* parent) {
    Image* box = kit.Panel("Popup", parent, kCenter, Vec2{600.0f, 300.0f}, Vec2{0.0f}, kPanelSolid, 26.0f);
    auto* popup = box->gameObject().AddComponent<Popup>();
    popup->messageLabel = kit.Label("Message", &box->gameObject(), "", 30.0f, kWhite, kTopCenter, Vec2{540.0f, 170.0f},
                                    Vec2{0.0f, 24.0f});
    popup->button = kit.MakeButton("OkButton", &box->gameObject(), "确定", kBottomCenter, Vec2{220.0f, 70.0f},
                                   Vec2{0.0f, -26.0f}, kGreen, 28.0f);
    Bind(popup->button.get(), popup, &Popup::OkButtonClicked);
    box->gameObject().SetActive(false);
    return popup;
}

TwoButtonPopup* BuildTwoButtonPopup(UiKit& kit, GameObject* parent) {
    Image* box = kit.Panel("TwoButtonPopup", parent, kCenter, Vec2{600.0f, 300.0f}, Vec2{0.0f}, kPanelSolid, 26.0f);
    auto* popup = box->gameObject().AddComponent<TwoButtonPopup>();
    popup->messageLabel = kit.Label("Message", &box->gameObject(), "", 30.0f, kWhite, kTopCenter, Vec2{540.0f, 170.0f},
                                    Vec2{0.0f, 24.0f});
    Bind(kit.MakeButton("YesButton", &box->gameObject(), "是", kBottomCenter, Vec2{200.0f, 70.0f}, Vec2{-120.0f, -26.0f},
                        kGreen),
         popup, &TwoButtonPopup::YesButtonClicked);
    Bind(kit.MakeButton("NoButton", &box->gameObject(), "否", kBottomCenter, Vec2{200.0f, 70.0f}, Vec2{120.0f, -26.0f},
                        kGrey),
         popup, &TwoButtonPopup::NoButtonClicked);
    box->gameObject().SetActive(false);
    return popup;
}

void BuildMenu(UiKit& kit, GameObject* canvas, GameUIParts& parts, UIHandler* handler, GameController* controller) {
    GameObject* menuRoot = kit.Stretch(kit.Node("Menu", canvas));
    menuRoot->AddComponent<Image>(kMenuBackdrop);
    parts.menuRoot = menuRoot;

    GameObject* panel = kit.Stretch(kit.Node("MenuPanel", menuRoot));
    auto* menu = panel->AddComponent<MenuUI>();
    parts.menuUI = menu;
    menu->gameUI = parts.gameUI;
    menu->menuAObj = menuRoot;
    parts.gameUI->menuUI = menu;

    GameObject* pagesObj = kit.Place(kit.Node("Pages", panel), kTopLeft, Vec2{1280.0f, 620.0f}, Vec2{0.0f});

    GameObject* mainPage = kit.Stretch(kit.Node("page_main", pagesObj));
    auto* mainPageUI = mainPage->AddComponent<MainPageUI>();
    parts.mainPageUI = mainPageUI;
    mainPageUI->menuUI = menu;
    menu->mainPageUI = mainPageUI;
    BuildMainPage(kit, mainPage, mainPageUI, parts);

    GameObject* upgrades = EmptyPage(kit, pagesObj, "page_upgrades", "升级");
    GameObject* getPoints = EmptyPage(kit, pagesObj, "page_points", "获取点数");
    GameObject* crafting = EmptyPage(kit, pagesObj, "page_crafting", "制作");
    GameObject* mapPage = EmptyPage(kit, pagesObj, "page_map", "地图");
    Image* fullMap = kit.Panel("FullMiniMap", mapPage, kCenter, Vec2{900.0f, 460.0f}, Vec2{0.0f, 30.0f},
                               Vec4{0.0f, 0.0f, 0.0f, 0.35f}, 20.0f);
    fullMap->gameObject().SetActive(false);
    GameObject* moreGames = EmptyPage(kit, pagesObj, "page_moregames", "更多游戏");
    GameObject* settingsPage = EmptyPage(kit, pagesObj, "page_settings", "设置");
    auto* settings = settingsPage->AddComponent<SettingsUI>();
    settings->menuUI = menu;
    BuildSettingsPage(kit, settingsPage, settings);
    menu->settingsUI = settings;
    menu->upgradesUI = upgrades;
    menu->getPointsUI = getPoints;
    mainPageUI->getPointsObj = getPoints;
    mainPageUI->moreGamesObj = moreGames;

    // The bottom page bar: one tab per page, in page order.
    Image* bar = kit.Panel("PageBar", panel, kBottomCenter, Vec2{1280.0f, 92.0f}, Vec2{0.0f}, kPanel, 0.0f);
    GameObject* barObj = &bar->gameObject();
    auto* tabs = barObj->AddComponent<ToggleGroup>();
    auto* pageBar = barObj->AddComponent<BottomToggleGroup>();
    const std::pair<const char*, GameObject*> pageTabs[] = {
        {"主页", mainPage}, {"升级", upgrades}, {"点数", getPoints},   {"制作", crafting},
        {"地图", mapPage},  {"更多", moreGames}, {"设置", settingsPage},
    };
    std::vector<Toggle*> tabToggles;
    for (int i = 0; i < 7; ++i) {
        Toggle* t = kit.MakeToggle(std::string("Tab_") + std::to_string(i), barObj, pageTabs[i].first, kTopLeft,
                                   Vec2{168.0f, 68.0f}, Vec2{20.0f + i * 178.0f, 12.0f}, tabs);
        tabToggles.push_back(t);
        pageBar->pages2.emplace_back(pageTabs[i].second);
    }
    tabToggles[0]->SetIsOnWithoutNotify(true);
    pageBar->miniFullMap = &fullMap->gameObject();
    mainPageUI->mainToggle = tabToggles[0];
    mainPageUI->getPointsToggle = tabToggles[2];
    mainPageUI->magicToggle = tabToggles[3];
    mainPageUI->moreGamesToggle = tabToggles[5];
    menu->moreGamesToggle = tabToggles[5];

    // Close (back to the game) and the character editor.
    Button* close = kit.MakeButton("CloseButton", panel, "继续", kTopRight, Vec2{130.0f, 60.0f}, Vec2{-24.0f, 24.0f},
                                   kGreen, 24.0f);
    Bind(close, menu, &MenuUI::OnClosePressed);
    close->gameObject().SetActive(false);
    GameObject* editor = EmptyPage(kit, panel, "CharacterEditor", "角色编辑");
    menu->characterEditor = editor;
    mainPageUI->characterEditor = editor;

    menu->popup = BuildPopup(kit, panel);
    menu->twoButtonPopup = BuildTwoButtonPopup(kit, panel);
    parts.popup = menu->popup.get();
    parts.menuTwoButtonPopup = menu->twoButtonPopup.get();

    handler->menuUI = menu;
    handler->characterEditor = editor;
    handler->closeButtonObj = &close->gameObject();
    handler->togglesMenuObj = barObj;
    handler->mainPageToggle = tabToggles[0];

    if (controller) {
        controller->menuUITransform = menuRoot;
        controller->menuUI = panel;
        controller->mapToggle = tabToggles[4];
        controller->fullMiniMap = &fullMap->gameObject();
    }
}

void BuildGameOver(UiKit& kit, GameObject* canvas, GameUIParts& parts, GameController* controller) {
    GameObject* root = kit.Stretch(kit.Node("GameOver", canvas));
    root->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.65f});
    auto* over = root->AddComponent<GameOverUI>();
    parts.gameOverUI = over;
    Image* box = kit.Panel("Box", root, kCenter, Vec2{640.0f, 420.0f}, Vec2{0.0f}, kPanelSolid, 28.0f);
    GameObject* b = &box->gameObject();
    Text* title = kit.Label("Title", b, "游戏结束", 52.0f, kRed, kTopCenter, Vec2{600.0f, 80.0f}, Vec2{0.0f, 28.0f});
    title->bold = true;
    Bind(kit.MakeButton("RestartButton", b, "再来一次", kTopCenter, Vec2{400.0f, 80.0f}, Vec2{0.0f, 130.0f}, kGreen, 32.0f),
         over, &GameOverUI::OnRestartPressed);
    Bind(kit.MakeButton("MoreGamesButton", b, "更多游戏", kTopLeft, Vec2{250.0f, 64.0f}, Vec2{60.0f, 236.0f}, kBlue),
         over, &GameOverUI::OnShowMoreGamesPressed);
    Bind(kit.MakeButton("ExitButton", b, "主菜单", kTopRight, Vec2{250.0f, 64.0f}, Vec2{-60.0f, 236.0f}, kGrey), over,
         &GameOverUI::OnExitPressed);
    Button* reset = kit.MakeButton("ResetBossesButton", b, "重置首领", kBottomCenter, Vec2{250.0f, 56.0f},
                                   Vec2{0.0f, -24.0f}, kPurple, 22.0f);
    reset->onClick.Subscribe([ref = Ref<GameOverUI>(over), btn = Ref<GameObject>(&reset->gameObject())] {
        if (GameOverUI* o = ref.get()) o->OnResetBossesPressed(btn.get());
    });
    reset->gameObject().SetActive(false);
    root->SetActive(false);
    if (controller) controller->resetBossesRectTransform = &reset->gameObject();
}

}  // namespace

GameUIParts BuildGameUI(Engine& engine, GameController* controller) {
    UiKit kit(engine);
    GameUIParts parts;

    GameObject* canvasObj = engine.CreateObject("UI");
    auto* canvas = canvasObj->AddComponent<Canvas>();
    canvas->SetReferenceResolution(Vec2{1280.0f, 720.0f});
    canvas->SetScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->SetMatchWidthOrHeight(0.5f);
    canvasObj->AddComponent<RectTransform>();
    parts.root = canvasObj;
    parts.canvas = canvas;

    // The facade and its holder live on the canvas root.
    auto* handler = canvasObj->AddComponent<UIHandler>();
    parts.uiHandler = handler;

    BuildHud(kit, canvasObj, parts, handler);
    BuildMenu(kit, canvasObj, parts, handler, controller);
    BuildGameOver(kit, canvasObj, parts, controller);
    parts.menuUI->gameOverUI = parts.gameOverUI;

    // The screen fader covers everything.
    GameObject* faderObj = kit.Stretch(kit.Node("Fader", canvasObj));
    auto* faderImage = faderObj->AddComponent<Image>(Vec4{0.0f, 0.0f, 0.0f, 0.0f});
    faderImage->SetRaycastTarget(false);
    auto* fader = faderObj->AddComponent<FadeInFadeOut>();
    faderObj->SetActive(false);
    parts.fader = fader;

    handler->messagesPanel = parts.messagesPanel;
    handler->gameUI = parts.gameUI;
    handler->gameOverUI = parts.gameOverUI;
    handler->fadeUI = fader;

    // Created last so that its creation step finds every panel wired.
    auto* ui = canvasObj->AddComponent<UIController>();
    ui->uIHandler = handler;
    ui->mapUIObj = parts.gameUI->inGameMiniMapCanvasObj.get();
    parts.uiController = ui;

    if (controller) {
        controller->uiController = ui;
        controller->joystick = parts.joystick;
        controller->gameUI = &parts.gameUI->gameObject();
        controller->defaultUI = &parts.gameUI->gameObject();
        controller->miniMap = parts.gameUI->inGameMiniMapCanvasObj.get();
        controller->fadeInfadeOut = fader;
    }
    return parts;
}

}  // namespace wk
