// CreatureMeal: on the player's root; the creature side of the animal's meals. A body
// that a kill left ("EatEnemy", with an eat transform that allows it) within reach of the
// animal becomes the meal candidate and the HUD's eat button shows; holding the button
// until its ring is full (GameUI::onEatComplete) eats it — the body leaves the scene as
// eaten and the hunger bar refills. Walking away, or the body going, takes the candidate
// and the button away again.
#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class Enemy;
class GameUI;
class ZrPlayer;

class CreatureMeal : public Behaviour {
public:
    float reach = 5.0f;  // from the body's centre, metres
    Ref<Enemy> candidate;

    // Eats the candidate now (what the full eat ring does); false without one.
    bool EatCandidate();

protected:
    void Update() override;

private:
    Enemy* FindBody() const;
    void SetCandidate(Enemy* enemy);
    GameUI* Hud();

    Ref<GameUI> hud_;
    bool listening_ = false;
    ScopedConnection removed_;
};

}  // namespace wk
