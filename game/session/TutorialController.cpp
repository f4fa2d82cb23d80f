// TutorialController: waiting, looking up, storing and showing the one-time hints.
#include "game/session/TutorialController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/Strings.h"
#include "game/core/GuidanceCensus.h"
#include "game/core/HintPanelPort.h"
#include "game/core/ZrPlayerPrefs.h"
#include "game/session/GameController.h"

namespace wk {

// Returns at once. Whether the hint is shown is decided in the sequence, after the delay, so a
// caller cannot learn the outcome from this call.
void TutorialController::CheckTutorial(const std::string& name, bool shouldPauseGame) {
    StartSequence(CheckTutorialSequence(name, shouldPauseGame));
}

// Any nonzero stored value counts as shown, not just kShownMarker.
bool TutorialController::IsTutorialShown(std::string_view name) { return ZrPlayerPrefs::GetInt(name) != 0; }

void TutorialController::markTutorialShown(std::string_view name) { ZrPlayerPrefs::SetInt(name, kShownMarker); }

const std::string& TutorialController::GetValueForKey(std::string_view key) const {
    // The function returns a reference, so a miss needs a string that outlives the call. A hit
    // refers into tutorialData and is good only while that row stays in place.
    static const std::string kNone;
    for (const TutorialData& row : tutorialData)
        if (row.key == key) return row.value;
    return kNone;
}

// A Ref to a destroyed panel tests false, so a closed panel drops out of the count without having
// to report it.
int TutorialController::OpenPanels() const {
    return static_cast<int>(
        std::count_if(panels_.begin(), panels_.end(), [](const Ref<GameObject>& p) { return bool(p); }));
}

// The name is taken by value because the sequence runs on after the caller's string may be gone.
Sequence TutorialController::CheckTutorialSequence(std::string name, bool shouldPauseGame) {
    co_await WaitRealSeconds{kDelay};
    const std::string& hint = GetValueForKey(name);
    // A name without a hint ends here unmarked, so it can still be shown once the table gains a
    // row for it.
    if (hint.empty() || IsTutorialShown(name)) co_return;
    // One panel at a time: a hint that comes due behind another waits for its OK.
    if (OpenPanels() > 0) {
        co_await WaitUntil{[this] { return OpenPanels() == 0; }};
        if (IsTutorialShown(name)) co_return;  // the same object asked twice
    }
    ShowPanel(hint, shouldPauseGame);
    markTutorialShown(name);
    GuidanceCensus::S().hintsShown.push_back(name);
}

void TutorialController::ShowPanel(const std::string& hint, bool shouldPauseGame) {
    GameController* session = GameController::SharedController();
    if (shouldPauseGame && session) session->PauseGame(true);
    Transform* parent = mainCanvasTransform ? &mainCanvasTransform->transform() : nullptr;
    GameObject* panel = Resources::Instantiate(tutorialViewPrefab, Vec3{0.0f}, math::kIdentity, parent);
    HintPanelPort* view = nullptr;
    // The panel is found through the port interface, so this code needs no concrete panel class.
    // If several live components implement it, the last one is used.
    if (panel)
        for (const auto& c : panel->components())
            if (auto* v = dynamic_cast<HintPanelPort*>(c.get()); v && c->IsAlive()) view = v;
    if (!view) {
        // The hint still counts as shown: a broken template must not replay it forever.
        Log::Error(Str() << "tutorial: the hint panel template '" << tutorialViewPrefab
                         << "' is missing or has no hint panel; register it with the game UI");
        if (panel) Object::Destroy(panel);
        // Without a panel there is no OK button to resume the game, so the pause taken above is
        // released here.
        if (shouldPauseGame && session) session->PauseGame(false);
        return;
    }
    view->Init(hint, Strings::Get("tutorial.OkButton"));
    // Drops the entries of closed panels before adding the new one, so the list does not grow with
    // each hint.
    panels_.erase(std::remove_if(panels_.begin(), panels_.end(), [](const Ref<GameObject>& p) { return !p; }),
                  panels_.end());
    panels_.emplace_back(panel);
    // Captures only the flag and looks the session up again at the press, since the pointer held
    // above may no longer be valid by then.
    view->SetOnButtonAction([shouldPauseGame] {
        if (!shouldPauseGame) return;
        if (GameController* gc = GameController::SharedController()) gc->PauseGame(false);
    });
}

}  // namespace wk
