// MenuStageBuilder: the menu's stage set in the open world — the skin's animal, dressed as
// its player template dresses it, standing on the dry shore below the lake-side clearing
// with the water and the far hills behind it, and a camera that frames it in the gap
// between the menu's player card and its buttons. The set starts switched off; the main
// page's MenuStage shows it.
#pragma once

#include "engine/math/Math.h"

namespace wk {

class Camera;
class CreatureRig;
class Engine;
class GameObject;
class Transform;
class WorldTerrain;
struct SpeciesInfo;

struct MenuStageBuilder {
    // Where on the screen the animal's middle goes (0..1 from the left, 0..1 from the top),
    // and the shares of the screen's width and height it may fill: the gap the main page
    // leaves for it between the player card and the buttons.
    static constexpr float kScreenX = 0.457f;
    static constexpr float kScreenY = 0.58f;
    static constexpr float kWidthShare = 0.29f;
    static constexpr float kHeightShare = 0.42f;
    // The slow turn the menu gives the animal, either side of its resting heading.
    static constexpr float kTurnDegrees = 16.0f;
    static constexpr float kFieldOfView = 35.0f;
    static constexpr float kFramedAspect = 16.0f / 9.0f;

    struct Stage {
        GameObject* set = nullptr;     // root of the stage, switched off
        GameObject* animal = nullptr;  // the dressed model; its forward is the animal's
        CreatureRig* rig = nullptr;
        Camera* camera = nullptr;
        Vec3 spot{0.0f};  // the ground under the animal
    };

    static Stage Build(Engine& engine, const WorldTerrain& terrain, const SpeciesInfo& species, Transform* parent);

    // A dry, level spot clear of trees between the lake-side clearing and the water.
    static Vec3 ChooseSpot(const WorldTerrain& terrain);
    // True when nothing of the land stands between `eye` and the feet of an animal at `spot`.
    static bool SeesFeet(const WorldTerrain& terrain, const Vec3& eye, const Vec3& spot);

private:
    static void Frame(Stage& stage, const WorldTerrain& terrain);
};

}  // namespace wk
