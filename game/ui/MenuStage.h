// MenuStage: the menu's backdrop — the player's animal posed in its own world, seen by a
// camera of its own that frames it beside the menu's buttons, in a lighter, hazier light
// than play. It lives on the main page: while that page shows (at launch, after every
// game, and when 菜单 opens the menu over a game), the stage's set is on, its camera draws
// instead of the follow camera, the menu's dark veil gives way to a light one and the
// animal turns slowly; when a game starts, the menu closes or another page opens, all of
// that goes back as it was. The follow camera goes on seeing meanwhile, so the world
// behind the menu (creatures that live while they are seen) goes on as before. The set is
// built by the scene (MenuStageBuilder).
//
// Only one camera draws the world at any time, so the stage costs a posed animal.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Camera;
class GameObject;
class Image;
class Transform;

class MenuStage : public Behaviour {
public:
    Ref<GameObject> set;  // the stage's objects in the world: the animal and the camera
    Ref<Camera> stageCamera;
    Ref<Camera> worldCamera;  // the follow camera: it sees but does not draw while the stage shows
    Ref<GameObject> animal;   // turned to and fro about its resting heading
    Ref<Image> veil;          // the menu's backdrop
    Vec4 stageVeil{1.0f, 1.0f, 1.0f, 0.0f};
    Vec4 plainVeil{0.0f, 0.0f, 0.0f, 0.9f};  // the scene sets the menu's own

    // The slow turn: this many degrees either side of the resting heading, once a period.
    float turnDegrees = 16.0f;
    float turnSeconds = 16.0f;
    // Lighter than play: more ambient light, and a paler haze that starts nearer and ends
    // before the stage camera's far plane (which keeps the far world from being drawn).
    float ambientBoost = 1.25f;
    float hazeStart = 35.0f;
    float hazeEnd = 240.0f;
    float hazeWhiten = 0.25f;  // how far the haze colour goes toward white

    bool isShown() const { return shown_; }

protected:
    void OnEnable() override;
    void Start() override;  // shows the stage if its parts were set after it was enabled
    void OnDisable() override;
    void Update() override;

private:
    void Show();
    void Hide();

    bool shown_ = false;
    float clock_ = 0.0f;
    Quat restingHeading_{1.0f, 0.0f, 0.0f, 0.0f};
    // The world's light as it was, and what the stage set in its place: a value is given
    // back only while it still holds what the stage set (the next scene or the day's
    // light may have set it since).
    struct Air {
        float ambient = 1.0f;
        float fogStart = 0.0f, fogEnd = 0.0f;
        Vec4 fogColor{0.0f};
    };
    Air before_, applied_;
};

}  // namespace wk
