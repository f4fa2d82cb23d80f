// The settings page: effect and music sliders, the quality toggles and the store buttons.
#include "game/ui/build/ScreenBuilders.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/ui/MenuUI.h"
#include "game/ui/QualityButton.h"
#include "game/ui/SettingsUI.h"

namespace wk {

using namespace uikit;

// Builds one box with two volume sliders, a row of quality toggles and three buttons, and gives a
// SettingsUI on the page root access to the widgets it needs. A local lambda makes both slider
// rows and writes the slider and its label straight into the component's fields. The quality row
// has its own QualityButton, which is told of each toggle's change together with a level number.
// Sliders get no listener here; just their starting look is set. The page is returned inactive.
GameObject* BuildSettingsPage(MenuBuildContext& ctx, GameObject* pages) {
    UiKit& kit = ctx.kit;
    GameObject* page = EmptyPage(kit, pages, "page_settings", Tr("pages.page_settings"));
    auto* settings = page->AddComponent<SettingsUI>();
    settings->menuUI = ctx.menu;
    // The link runs both ways when there is a menu; with none, the page is still built.
    if (ctx.menu) ctx.menu->settingsUI = settings;

    Image* box = kit.Panel("SettingsBox", page, kTopCenter, Vec2{760.0f, 440.0f}, Vec2{0.0f, 120.0f}, kPanel, 24.0f);
    GameObject* b = &box->gameObject();
    // The last two parameters are references to the component's own fields, so the row fills them
    // directly. The name is also a prefix: "SFXSlider" gives SFXSliderCaption, SFXSlider and
    // SFXSliderText.
    auto slider = [&](const std::string& name, const std::string& caption, float y, Ref<Slider>& out,
                      Ref<Text>& label) {
        kit.Label(name + "Caption", b, caption, 26.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 44.0f}, Vec2{40.0f, y},
                  TextAlignment::MiddleLeft);
        // The slider is 36 high in a row of 44, so 4 units down centres it: at y = 40 the row
        // covers 40 to 84 and the slider 44 to 80.
        GameObject* o = kit.Place(kit.Node(name, b), kTopLeft, Vec2{400.0f, 36.0f}, Vec2{200.0f, y + 4.0f});
        auto* s = o->AddComponent<Slider>();
        s->fillColor = kGreen;
        // Starts full, in step with the "100 %" label below, without raising a change event during
        // the build.
        s->SetValueWithoutNotify(1.0f);
        out = s;
        label = kit.Label(name + "Text", b, "100 %", 24.0f, kGold, kTopLeft, Vec2{110.0f, 44.0f}, Vec2{620.0f, y},
                          TextAlignment::MiddleLeft);
    };
    slider("SFXSlider", Tr("settings.SFXSliderCaption"), 40.0f, settings->sfxSlider, settings->sfxSliderText);
    slider("MusicSlider", Tr("settings.MusicSliderCaption"), 110.0f, settings->musicSlider, settings->musicSliderText);

    kit.Label("QualityCaption", b, Tr("settings.QualityCaption"), 26.0f, kSoftWhite, kTopLeft, Vec2{160.0f, 44.0f},
              Vec2{40.0f, 190.0f}, TextAlignment::MiddleLeft);
    // Both this row and its caption are centred on y = 212. The 480 width fits three toggles of
    // 150 at 0, 165 and 330 exactly.
    GameObject* qualityObj =
        kit.Place(kit.Node("QualityButton", b), kTopLeft, Vec2{480.0f, 60.0f}, Vec2{200.0f, 182.0f});
    auto* group = qualityObj->AddComponent<ToggleGroup>();
    // The group accepts having no toggle on, and nothing here picks a starting quality.
    group->SetAllowSwitchOff(true);
    auto* quality = qualityObj->AddComponent<QualityButton>();
    Toggle* high = kit.MakeToggle("HighToggle", qualityObj, Tr("settings.HighToggle"), kTopLeft, Vec2{150.0f, 56.0f},
                                  Vec2{0.0f, 0.0f}, group);
    Toggle* medium = kit.MakeToggle("MediumToggle", qualityObj, Tr("settings.MediumToggle"), kTopLeft,
                                    Vec2{150.0f, 56.0f}, Vec2{165.0f, 0.0f}, group);
    Toggle* low = kit.MakeToggle("LowToggle", qualityObj, Tr("settings.LowToggle"), kTopLeft, Vec2{150.0f, 56.0f},
                                 Vec2{330.0f, 0.0f}, group);
    quality->highToggle = high;
    quality->mediumToggle = medium;
    quality->lowToggle = low;
    // Each call makes a listener with its own copy of the level. It holds a Ref, so a change that
    // arrives after the QualityButton is destroyed is ignored. Switching on and switching off are
    // both passed along, with isOn telling them apart.
    auto onChange = [ref = Ref<QualityButton>(quality)](int level) {
        return [ref, level](bool isOn) {
            if (QualityButton* q = ref.get()) q->OnToggleChanged(level, isOn);
        };
    };
    // Levels count down in quality: 0 is high, 1 medium and 2 low. The numbers must agree with
    // what OnToggleChanged expects.
    high->onValueChanged.Subscribe(onChange(0));
    medium->onValueChanged.Subscribe(onChange(1));
    low->onValueChanged.Subscribe(onChange(2));
    settings->qualityButton = quality;

    // The three buttons are 220 wide and start at 40, 270 and 500, so the last ends at 720 and
    // leaves a 40 margin in the 760 box.
    Bind(kit.MakeButton("LikeUsButton", b, Tr("settings.LikeUsButton"), kTopLeft, Vec2{220.0f, 64.0f},
                        Vec2{40.0f, 290.0f}, kGold, 22.0f),
         settings, &SettingsUI::OnLikeUsPressed);
    Bind(kit.MakeButton("ShareButton", b, Tr("settings.ShareButton"), kTopLeft, Vec2{220.0f, 64.0f},
                        Vec2{270.0f, 290.0f}, kBlue, 22.0f),
         settings, &SettingsUI::OnSharePressed);
    Button* restore = kit.MakeButton("RestorePurchasesButton", b, Tr("settings.RestorePurchasesButton"), kTopLeft,
                                     Vec2{220.0f, 64.0f}, Vec2{500.0f, 290.0f}, kGrey, 22.0f);
    Bind(restore, settings, &SettingsUI::OnRestorePurchasesPressed);
    // The component gets the button's whole object, not the Button; the two buttons before it are
    // bound but not stored.
    settings->restorePurchasesButton = &restore->gameObject();
    return page;
}

}  // namespace wk
