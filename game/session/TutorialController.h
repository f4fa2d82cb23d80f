// TutorialController: the game scene's one-time hints. A TutorialCheck (through the
// session port) or any other caller names an object; a quarter second of real time later
// the hint stored under that name is shown in a panel made from the hint template, once
// per installation: the store keeps 1212 under the name from the moment the panel is made.
// A hint may pause the game until its OK is pressed.
//
// Hints that come due while another panel is open wait for it to close, so a newcomer
// reads one at a time and a pausing hint is never resumed by the OK of the one before.
//
// One per game scene, on the session's object; GameController.tutorialController.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "game/content/TutorialData.h"

namespace wk {

class GameObject;

class TutorialController : public Behaviour {
public:
    static constexpr int kShownMarker = 1212;
    static constexpr float kDelay = 0.25f;  // real seconds: runs while the game is paused

    std::vector<TutorialData> tutorialData;  // the hint table; the first row of a key wins
    std::string tutorialViewPrefab;          // template path of the hint panel
    Ref<GameObject> mainCanvasTransform;     // the UI root that receives panels

    void CheckTutorial(const std::string& name, bool shouldPauseGame);
    static bool IsTutorialShown(std::string_view name);
    static void markTutorialShown(std::string_view name);
    // The first row's value for `key`; the empty text when no row has it.
    const std::string& GetValueForKey(std::string_view key) const;

    // Panels showing now (made and not yet closed by their button).
    int OpenPanels() const;

private:
    Sequence CheckTutorialSequence(std::string name, bool shouldPauseGame);
    void ShowPanel(const std::string& hint, bool shouldPauseGame);

    std::vector<Ref<GameObject>> panels_;  // read as closed once destroyed
};

}  // namespace wk
