// UiKit: the shared look of the game's screens — palette, anchors and the few widget
// makers every screen builder uses (panels, labels, rounded buttons, icons, bars, toggles),
// plus Bind/BindHold to wire a button to a panel's handler without dangling on destroy.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/Strings.h"
#include "game/ui/ButtonHold.h"

namespace wk {

class Engine;
class GameObject;
class Image;
class ProgressBar;
class RectTransform;
class Toggle;
class ToggleGroup;

namespace uikit {

// ---- Palette ----
inline const Vec4 kPanel{0.07f, 0.09f, 0.13f, 0.78f};
inline const Vec4 kPanelSolid{0.10f, 0.13f, 0.18f, 0.96f};
inline const Vec4 kMenuBackdrop{0.05f, 0.12f, 0.10f, 0.92f};
inline const Vec4 kMenuBackdropSolid{0.05f, 0.12f, 0.10f, 1.0f};
inline const Vec4 kTrack{0.0f, 0.0f, 0.0f, 0.45f};
inline const Vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline const Vec4 kSoftWhite{0.92f, 0.94f, 0.96f, 1.0f};
inline const Vec4 kGold{1.0f, 0.82f, 0.30f, 1.0f};
inline const Vec4 kGreen{0.30f, 0.74f, 0.40f, 1.0f};
inline const Vec4 kTeal{0.18f, 0.62f, 0.66f, 1.0f};
inline const Vec4 kOrange{0.95f, 0.55f, 0.18f, 1.0f};
inline const Vec4 kRed{0.86f, 0.24f, 0.24f, 1.0f};
inline const Vec4 kBlue{0.26f, 0.58f, 0.94f, 1.0f};
inline const Vec4 kAmber{0.92f, 0.68f, 0.20f, 1.0f};
inline const Vec4 kLime{0.62f, 0.86f, 0.30f, 1.0f};
inline const Vec4 kGrey{0.40f, 0.44f, 0.50f, 1.0f};
inline const Vec4 kPurple{0.58f, 0.38f, 0.86f, 1.0f};

// Anchors (fractions of the parent, y down).
inline const Vec2 kTopLeft{0.0f, 0.0f};
inline const Vec2 kTopCenter{0.5f, 0.0f};
inline const Vec2 kTopRight{1.0f, 0.0f};
inline const Vec2 kCenter{0.5f, 0.5f};
inline const Vec2 kBottomLeft{0.0f, 1.0f};
inline const Vec2 kBottomCenter{0.5f, 1.0f};
inline const Vec2 kBottomRight{1.0f, 1.0f};

}  // namespace uikit

class UiKit {
public:
    explicit UiKit(Engine& e) : engine_(e) {}

    GameObject* Node(const std::string& name, GameObject* parent);
    static RectTransform& RT(GameObject* o);
    GameObject* Place(GameObject* o, Vec2 anchor, Vec2 size, Vec2 offset = Vec2{0.0f});
    GameObject* Stretch(GameObject* o, float inset = 0.0f);
    Image* Panel(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 color,
                 float radius);
    Text* Label(const std::string& name, GameObject* parent, const std::string& text, float fontSize, Vec4 color,
                Vec2 anchor, Vec2 size, Vec2 offset = Vec2{0.0f}, TextAlignment align = TextAlignment::MiddleCenter);
    // A text filling its parent (a button's caption, an icon's glyph).
    Text* Caption(GameObject* parent, const std::string& text, float fontSize, Vec4 color = Vec4{1.0f});
    // A rounded button with a caption; a round one (radius = half its size) for icons.
    Button* MakeButton(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor, Vec2 size,
                       Vec2 offset, Vec4 color, float fontSize = 26.0f, bool round = false);
    // A procedural icon: a coloured disc with a ring and a glyph.
    GameObject* Icon(const std::string& name, GameObject* parent, const std::string& glyph, Vec4 color, Vec2 anchor,
                     float size, Vec2 offset);
    ProgressBar* Bar(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 offset, Vec4 fill);
    Toggle* MakeToggle(const std::string& name, GameObject* parent, const std::string& caption, Vec2 anchor, Vec2 size,
                       Vec2 offset, ToggleGroup* group);

    Engine& engine() { return engine_; }

private:
    Engine& engine_;
};

// A player-facing text by its key in the strings table ("hud.JumpButton").
inline const std::string& Tr(std::string_view key) { return Strings::Get(key); }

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
    auto* hold = button->gameObject().template AddComponent<ButtonHold>();
    hold->onPress.Subscribe([ref = Ref<T>(target), press] {
        if (T* t = ref.get()) (t->*press)();
    });
    hold->onRelease.Subscribe([ref = Ref<T>(target), release] {
        if (T* t = ref.get()) (t->*release)();
    });
}

}  // namespace wk
