// SessionPort: what the world's actors ask of the running game session — its player, its
// notices, its points and the scene objects it was handed — and nothing more.
// GameController implements it and takes the slot when it takes the scene; actors read
// SessionPort::Current() and never include the session. Null between scenes.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/math/Math.h"
#include "game/core/PortRef.h"

namespace wk {

class Camera;
class EffectsHandler;
class Enemy;
class EnemyGenerator;
class GameObject;
class HudPort;
class ZrPlayer;

class SessionPort {
public:
    // The running session; null between scenes.
    static SessionPort* Current() { return current_.get(); }
    // The first session of a scene takes the slot (a destroyed one has given it up).
    template <typename Impl>
    static bool Bind(Impl* session) {
        if (current_ && current_.get() != session) return false;
        current_ = PortRef<SessionPort>(session);
        return true;
    }
    static void Unbind(const SessionPort* session) {
        if (current_.get() == session) current_.reset();
    }
    // The running session's screen; null without a session or without a UI.
    static HudPort* CurrentHud() {
        SessionPort* s = Current();
        return s ? s->Hud() : nullptr;
    }

    // ---- What the session holds ----
    virtual ZrPlayer* Player() const = 0;
    virtual HudPort* Hud() const = 0;
    virtual EnemyGenerator* Enemies() const = 0;
    virtual EffectsHandler* Effects() const = 0;
    virtual Camera* CutSceneCamera() const = 0;
    // The world's spell pick-ups, hidden while the arena runs.
    virtual GameObject* MagicItemsParent() const = 0;
    virtual Event<bool>& OnInitPlayer() = 0;  // bool: online game
    virtual Event<Vec2>& OnMove() = 0;        // the scaled joystick vector

    // ---- Its state ----
    virtual bool CanInteract() const = 0;
    virtual bool HasGameStarted() const = 0;
    virtual bool UsingControls() const = 0;
    // The stick is worked by keys or a pad's stick, not by a finger or the mouse on it.
    virtual bool SteeringByKeys() const = 0;
    virtual float NewEffectYAddValue() const = 0;

    // ---- What actors tell it ----
    // Points already paid into the store (Rewards does both): the session's tally and level.
    virtual void UpdateData(int val, int type = 0, int extra = 0) = 0;
    virtual void ShowMessage(const std::string& text, float delay) = 0;
    virtual void ShowAchNotification(const std::string& text, int blinkCount) = 0;
    // A task's text, blinking five times in the help label.
    virtual void ShowTaskText(const std::string& text) = 0;
    virtual void RefillEnergy() = 0;
    virtual void ReduceEnemies(Enemy* enemy) = 0;
    // A kill by the player, for the game-over panel.
    virtual void CountKill() = 0;
    virtual void SliderEmpty() = 0;
    virtual void StopJoystickMovement() = 0;
    // Covers the screen, calls `whenCovered` under the cover, and uncovers it; without a
    // fader the call comes at once.
    virtual void FadeThrough(std::function<void()> whenCovered) = 0;
    // The family's new cub: the game starts over by itself in the open world.
    virtual void RestartInOpenWorld() = 0;
    // A helper's tip in the message line for `delay` seconds, without ending a blinking notice.
    virtual void ShowTipText(const std::string& text, float delay) = 0;
    // Shows the one-time hint stored under `name` (an object's name) if it was never shown.
    virtual void CheckForTutorial(const std::string& name, bool shouldPauseGame) = 0;

protected:
    ~SessionPort() = default;

private:
    static inline PortRef<SessionPort> current_;
};

}  // namespace wk
