// TutorialCues: the moments of first sight that no widget marks — the first creature near
// the animal, the first family member, the first boss, the first chest, the first arena
// game, and the first warning of each vital bar. Each moment is a child object named for
// its hint, built inactive with a TutorialCheck; the cue wakes it once and the check asks
// the tutorial. A cue whose hint this installation has seen is never watched.
//
// Looks around twice a second (a sphere query, not a scene search), and stops looking once
// every sight cue has fired. Lives with the game scene, on its own object.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace wk {

class GameObject;
class ZrSlider;

class TutorialCues : public Behaviour {
public:
    static constexpr float kLookEvery = 0.5f;       // seconds of game time
    static constexpr float kCreatureRange = 22.0f;  // metres; about where a creature turns its head
    static constexpr float kFamilyRange = 16.0f;
    static constexpr float kBossRange = 45.0f;  // a giant is seen from further away
    static constexpr float kChestRange = 14.0f;

    // Builds the cue objects under `holder` (a fresh object of the scene).
    void Build();
    // The bars whose first warning explains them; any may be null.
    void WatchBars(ZrSlider* hunger, ZrSlider* thirst, ZrSlider* health);

    GameObject* Cue(std::string_view name) const;

protected:
    void Start() override;

private:
    struct Sight {
        Ref<GameObject> cue;
        bool done = false;
    };
    GameObject* MakeCue(const char* name, bool pause);
    void Look();
    static void Wake(Sight& s);

    Sight creature_, family_, boss_, chest_, arena_;
    Ref<GameObject> hungerCue_, thirstCue_, healthCue_;
    std::vector<Ref<GameObject>> cues_;
};

}  // namespace wk
