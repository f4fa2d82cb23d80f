// TutorialPlacer: gives the game scene its one-time hints — the tutorial on the session's
// object with the hint table and the panel template, a TutorialCheck on each HUD widget
// and menu page that explains itself when it first shows, and the sight cues of the world.
// Every object named in TutorialHints::CheckNames gets its check here.
#pragma once

namespace wk {

class Engine;
class GameController;
class TutorialController;
struct GameUIParts;

class TutorialPlacer {
public:
    // Call after the game UI is built (and the fly button added, where the species flies).
    static TutorialController* Place(Engine& engine, GameController& controller, const GameUIParts& ui);
};

}  // namespace wk
